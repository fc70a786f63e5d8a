#include "StateChunk.h"
#include "ChunkEnvelope.h"
#include "ParameterAttributes.h"
#include "RandomExclusionAttribute.h"

void StateChunk::write (const ParameterState& state, ModuleSet excludedFromRandom, juce::MemoryBlock& destination)
{
    juce::XmlElement root (rootTag);
    ParameterAttributes::write (root, state, true);
    RandomExclusionAttribute::write (root, excludedFromRandom);
    ChunkEnvelope::wrap (root, destination);
}

bool StateChunk::read (const void* data, int numBytes, ParameterState& state, ModuleSet& excludedFromRandom)
{
    const auto root = ChunkEnvelope::unwrap (data, numBytes, rootTag);

    if (root == nullptr)
        return false;

    ParameterAttributes (*root).readInto (state);
    excludedFromRandom = RandomExclusionAttribute::read (*root);
    return true;
}
