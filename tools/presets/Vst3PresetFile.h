#pragma once

#include <juce_core/juce_core.h>
#include <string>

/** A VST3 preset file (.vstpreset), as VST3 hosts list in their preset browser from
    ~/.vst3/presets/<vendor>/<plug-in>/ and /usr/share/vst3/presets/...:

        "VST3", int32 version 1, the processor component's class ID as 32 ASCII hex
        digits, int64 offset of the chunk list;
        the component state ("Comp");
        "List", int32 number of entries, each: 4-character ID, int64 offset, int64 size.

    Integers are little-endian. The component state is what the host passes to the
    component's setState, and so to the plug-in's setStateInformation. */
class Vst3PresetFile
{
public:
    static constexpr const char* extension = "vstpreset";

    static juce::MemoryBlock write (const std::string& componentClassId, const juce::MemoryBlock& componentState);

    /** The class ID of JUCE's VST3 component for a plug-in with these codes (JUCE's
        DECLARE_CLASS_IID of JuceVST3Component, when the VST3 does not replace a VST2), as
        the VST3 SDK writes it into a preset file. */
    static std::string juceComponentClassId (juce::uint32 manufacturerCode, juce::uint32 pluginCode);

    static constexpr int headerSize = 4 + 4 + 32 + 8;
};
