#pragma once

#include <juce_core/juce_core.h>

class MorvantaAudioProcessor;

/** The host state: every parameter's normalised value and controller binding and the
    preset name, as one XML element in JUCE's binary envelope (the magic number 0x21324356,
    the text length, the text on one line without a declaration, a zero byte). */
class StateChunk
{
public:
    static constexpr juce::uint32 magicNumber = 0x21324356;
    static constexpr const char* rootTag = "MORVANTA_STATE";

    static void write (MorvantaAudioProcessor& processor, juce::MemoryBlock& destination);

    /** Restores a chunk that write produced. Bytes that are not such a chunk (too short,
        another magic number, an empty or unparsable text, another root tag) change
        nothing; the result tells whether the chunk was taken. */
    static bool restore (MorvantaAudioProcessor& processor, const void* data, int numBytes);
};
