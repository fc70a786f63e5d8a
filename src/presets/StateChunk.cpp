#include "StateChunk.h"
#include "ParameterAttributes.h"
#include "UntrustedXml.h"

void StateChunk::write (const ParameterState& state, juce::MemoryBlock& destination)
{
    juce::XmlElement root (rootTag);
    ParameterAttributes::write (root, state, true);

    juce::MemoryOutputStream text;
    root.writeTo (text, juce::XmlElement::TextFormat().singleLine().withoutHeader());

    destination.reset();
    juce::MemoryOutputStream out (destination, false);
    out.writeInt ((int) magicNumber); // little-endian
    out.writeInt ((int) text.getDataSize());
    out.write (text.getData(), text.getDataSize());
    out.writeByte (0);
}

bool StateChunk::read (const void* data, int numBytes, ParameterState& state)
{
    if (data == nullptr || numBytes <= 8)
        return false;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return false;

    // The stored length is signed, as JUCE's reader takes it: a length with the top bit
    // set counts as negative and the chunk is refused.
    const auto textLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (textLength <= 0)
        return false;

    const auto available = (size_t) juce::jmin ((juce::int64) textLength, (juce::int64) numBytes - 8);
    const auto root = UntrustedXml::parseOuterElement (bytes + 8, available);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag))
        return false;

    ParameterAttributes (*root).readInto (state);
    return true;
}
