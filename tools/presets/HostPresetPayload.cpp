/*
 * Copies the preset's name and each normalised value into a ParameterState, marks every value
 * present, and writes that state as a preset chunk.
 */
#include "HostPresetPayload.h"
#include "presets/ParameterState.h"
#include "presets/PresetChunk.h"

juce::MemoryBlock HostPresetPayload::of (const PresetDescription& preset)
{
    ParameterState state;
    state.presetName = preset.name;

    for (size_t i = 0; i < state.values.size(); ++i)
    {
        state.values[i] = preset.normalisedValues[i];
        state.hasValue[i] = true;
    }

    juce::MemoryBlock payload;
    PresetChunk::write (state, payload);
    return payload;
}
