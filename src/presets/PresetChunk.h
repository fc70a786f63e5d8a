#pragma once

#include "ParameterState.h"
#include <juce_core/juce_core.h>

/** A preset as the host applies it from its own preset menu (an LV2 preset's state, a
    VST3 preset file's component state): the preset name and every value but no controller
    bindings, in the same binary envelope as the host state. The plug-in applies it as
    choosing the preset in the preset bar does.

    Its root tag is its own, neither the host state's nor a preset file's: the content of a
    preset file handed over as host state must change nothing, and only this tag tells the
    state reader that the host applies one of the plug-in's own host presets. */
class PresetChunk
{
public:
    static constexpr const char* rootTag = "MORVANTA_HOST_PRESET";

    static void write (const ParameterState& state, juce::MemoryBlock& destination);

    /** Reads a chunk that write produced into the state's values and name (its
        controllers read as none). Anything else (the host state and a preset file's
        element included) leaves the state as it was and gives false. */
    static bool read (const void* data, int numBytes, ParameterState& state);
};
