/*
 * Reads and writes preset files as XML. Read loads at most maxFileBytes, parses only the outer
 * element, accepts the root tag in any case and then fills values, name and Beat Lock. Write
 * builds the same attributes and replaces the file through AtomicFileWriter.
 */
#include "PresetFile.h"
#include "AtomicFileWriter.h"
#include "BeatLockAttribute.h"
#include "ParameterAttributes.h"
#include "UntrustedXml.h"

bool PresetFile::read (const juce::File& file, ParameterState& state)
{
    juce::MemoryBlock bytes;

    if (! UntrustedXml::readFile (file, maxFileBytes, bytes))
        return false;

    const auto root = UntrustedXml::parseOuterElement (static_cast<const char*> (bytes.getData()), bytes.getSize());

    // The tag compares without case, so a lower-case root is read too; a null root means no
    // element could be parsed from the bytes.
    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag))
        return false;

    ParameterAttributes (*root).readInto (state);
    state.beatLock = BeatLockAttribute::read (*root);
    return true;
}

bool PresetFile::write (const juce::File& file, const ParameterState& state)
{
    juce::XmlElement root (rootTag);
    ParameterAttributes::write (root, state, false);
    BeatLockAttribute::write (root, state.beatLock);

    auto format = juce::XmlElement::TextFormat();
    format.customEncoding = "UTF-8";
    format.dtd = " ";

    juce::MemoryOutputStream text;
    root.writeTo (text, format);
    return AtomicFileWriter::write (file, text.getData(), text.getDataSize());
}

juce::File PresetFile::withPresetExtension (const juce::File& file)
{
    // "Pad.mvp" is kept as it is, while "Pad.txt" and "Pad" both become "Pad.mvp".
    if (file.hasFileExtension (extension))
        return file;

    return file.withFileExtension (extension);
}
