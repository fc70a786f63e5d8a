#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

/** The groups hosts show the parameters in (VST3 units, LV2 port groups), derived from
    each row's module in the parameter table. A group only ever holds a run of rows in
    table order, so the flat list every host indexes stays exactly the table's:

    - each module's own controls under its name: "Buffer 1" … "Crusher 2", "Output",
      "LFO 1" … "LFO 4", "Mixer 1" … "Mixer 4", "Multiplier 1", "Multiplier 2";
    - the modulation slots under "Modulation", split by the module of their target;
    - the audio inputs of the modules under "Inputs", split by module.

    Group IDs are unique in the whole tree, as VST3 units need. */
namespace HostParameterGroups
{
/** Hands the parameters (one per table row, in index order) to the groups they belong in;
    the result is the tree's top level, in order. */
std::vector<std::unique_ptr<juce::AudioProcessorParameterGroup>> build (std::vector<std::unique_ptr<juce::AudioProcessorParameter>> parameters);

/** The section a row is listed under ("Modulation", "Inputs"), or empty for a module's own
    controls. */
juce::String sectionOf (int index);
} // namespace HostParameterGroups
