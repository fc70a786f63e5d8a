#pragma once

#include <juce_core/juce_core.h>
#include <memory>

/** JUCE's binary envelope for an XML element, which the host state and the host presets
    share: the magic number 0x21324356, the text length, the text on one line without a
    declaration, a zero byte. */
class ChunkEnvelope
{
public:
    static constexpr juce::uint32 magicNumber = 0x21324356;

    static void wrap (const juce::XmlElement& root, juce::MemoryBlock& destination);

    /** The outermost element of an envelope that wrap produced, read without trusting the
        bytes (its tag and attributes only), when its tag is rootTag in any case. Anything
        else (too short, another magic number, an empty or unparsable text, another tag)
        gives nullptr. */
    static std::unique_ptr<juce::XmlElement> unwrap (const void* data, int numBytes, const char* rootTag);
};
