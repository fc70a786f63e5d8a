/*
 * Serialises a ParameterState into the host-preset chunk and back: write builds an element under
 * this class's own root tag and wraps it in the chunk envelope, and read unwraps it and reverses
 * each step.
 */
#include "PresetChunk.h"
#include "ChunkEnvelope.h"
#include "BeatLockAttribute.h"
#include "ParameterAttributes.h"

void PresetChunk::write (const ParameterState& state, juce::MemoryBlock& destination)
{
    juce::XmlElement root (rootTag);
    // False: host presets carry no controller bindings, so reading fills every controller with -1.
    ParameterAttributes::write (root, state, false);
    BeatLockAttribute::write (root, state.beatLock);
    ChunkEnvelope::wrap (root, destination);
}

bool PresetChunk::read (const void* data, int numBytes, ParameterState& state)
{
    const auto root = ChunkEnvelope::unwrap (data, numBytes, rootTag);

    if (root == nullptr)
        return false;

    ParameterAttributes (*root).readInto (state);
    state.beatLock = BeatLockAttribute::read (*root);
    return true;
}
