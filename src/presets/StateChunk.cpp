/*
 * Turns the host state into a chunk and back. write builds one root element, lets
 * ParameterAttributes, RandomExclusionAttribute and BeatLockAttribute each add their attributes,
 * then has ChunkEnvelope wrap it; read asks ChunkEnvelope for an element with the same root tag
 * and passes it to the same three readers.
 */
#include "StateChunk.h"
#include "BeatLockAttribute.h"
#include "ChunkEnvelope.h"
#include "ParameterAttributes.h"
#include "RandomExclusionAttribute.h"

void StateChunk::write (const ParameterState& state, ModuleSet excludedFromRandom, juce::MemoryBlock& destination)
{
    juce::XmlElement root (rootTag);
    ParameterAttributes::write (root, state, true);
    RandomExclusionAttribute::write (root, excludedFromRandom);
    BeatLockAttribute::write (root, state.beatLock);
    ChunkEnvelope::wrap (root, destination);
}

bool StateChunk::read (const void* data, int numBytes, ParameterState& state, ModuleSet& excludedFromRandom)
{
    const auto root = ChunkEnvelope::unwrap (data, numBytes, rootTag);

    if (root == nullptr)
        return false;

    ParameterAttributes (*root).readInto (state);
    state.beatLock = BeatLockAttribute::read (*root);
    excludedFromRandom = RandomExclusionAttribute::read (*root);
    return true;
}
