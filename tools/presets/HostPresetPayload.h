#pragma once

#include "PresetDescription.h"
#include <juce_core/juce_core.h>

/** What a host hands the plug-in when a preset is chosen from the host's own preset menu
    (an LV2 preset's state, a VST3 preset file's component state): the preset's name and
    values as the plug-in's preset chunk, which it applies as its preset bar does. */
class HostPresetPayload
{
public:
    static juce::MemoryBlock of (const PresetDescription& preset);
};
