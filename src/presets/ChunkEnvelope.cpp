#include "ChunkEnvelope.h"
#include "UntrustedXml.h"

void ChunkEnvelope::wrap (const juce::XmlElement& root, juce::MemoryBlock& destination)
{
    juce::MemoryOutputStream text;
    root.writeTo (text, juce::XmlElement::TextFormat().singleLine().withoutHeader());

    destination.reset();
    juce::MemoryOutputStream out (destination, false);
    out.writeInt ((int) magicNumber); // little-endian
    out.writeInt ((int) text.getDataSize());
    out.write (text.getData(), text.getDataSize());
    out.writeByte (0);
}

std::unique_ptr<juce::XmlElement> ChunkEnvelope::unwrap (const void* data, int numBytes, const char* rootTag)
{
    if (data == nullptr || numBytes <= 8)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return {};

    // The stored length is signed, as JUCE's reader takes it: a length with the top bit
    // set counts as negative and the chunk is refused.
    const auto textLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (textLength <= 0)
        return {};

    const auto available = (size_t) juce::jmin ((juce::int64) textLength, (juce::int64) numBytes - 8);
    auto root = UntrustedXml::parseOuterElement (bytes + 8, available);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag))
        return {};

    return root;
}
