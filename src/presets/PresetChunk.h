#pragma once

#include "ParameterState.h"
#include <juce_core/juce_core.h>

/** A preset as the host applies it from its own preset menu (an LV2 preset's state, a
    VST3 preset file's component state): the preset file's element, root "MORVANTA_PRESET"
    with the preset name and every value but no controller bindings, in the same binary
    envelope as the host state. The plug-in applies it as choosing the preset in the
    preset bar does. */
class PresetChunk
{
public:
    static void write (const ParameterState& state, juce::MemoryBlock& destination);

    /** Reads a chunk that write produced into the state's values and name (its
        controllers read as none). Anything else (the host state included) leaves the
        state as it was and gives false. */
    static bool read (const void* data, int numBytes, ParameterState& state);
};
