#pragma once

#include "../params/ModuleSet.h"
#include "ChunkEnvelope.h"
#include "ParameterState.h"
#include <juce_core/juce_core.h>

/** The host state: every parameter's normalised value and controller binding, the
    preset name and the modules kept out of RANDOM, as one XML element in JUCE's binary
    envelope (the magic number 0x21324356, the text length, the text on one line without a
    declaration, a zero byte). */
class StateChunk
{
public:
    static constexpr juce::uint32 magicNumber = ChunkEnvelope::magicNumber;
    static constexpr const char* rootTag = "MORVANTA_STATE";

    /** The kept modules go into an attribute of their own, written only when there are
        any (see RandomExclusionAttribute); so does the Beat Lock option, only when on
        (see BeatLockAttribute). */
    static void write (const ParameterState& state, ModuleSet excludedFromRandom, juce::MemoryBlock& destination);

    /** Reads a chunk that write produced into the state and the kept modules (none when
        the chunk names none). Bytes that are not such a chunk (too short, another magic
        number, an empty or unparsable text, another root tag) leave both as they were;
        the result tells whether the chunk was taken. */
    static bool read (const void* data, int numBytes, ParameterState& state, ModuleSet& excludedFromRandom);
};
