#include "PresetFile.h"
#include "../plugin/MorvantaAudioProcessor.h"
#include "AtomicFileWriter.h"
#include "ParameterAttributes.h"
#include "UntrustedXml.h"

bool PresetFile::load (MorvantaAudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! UntrustedXml::readFile (file, maxFileBytes, bytes))
        return false;

    const auto root = UntrustedXml::parseOuterElement (static_cast<const char*> (bytes.getData()), bytes.getSize());

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (rootTag))
        return false;

    const ParameterAttributes attributes (*root);
    attributes.applyValues (processor);
    processor.setCurrentPresetName (attributes.getPresetNameOrSpace());
    return true;
}

bool PresetFile::save (MorvantaAudioProcessor& processor, const juce::File& file, const juce::String& presetName)
{
    juce::XmlElement root (rootTag);
    ParameterAttributes::write (root, processor, presetName, false);

    auto format = juce::XmlElement::TextFormat();
    format.customEncoding = "UTF-8";
    format.dtd = " ";

    juce::MemoryOutputStream text;
    root.writeTo (text, format);
    return AtomicFileWriter::write (file, text.getData(), text.getDataSize());
}

juce::File PresetFile::withPresetExtension (const juce::File& file)
{
    if (file.hasFileExtension (extension))
        return file;

    return file.withFileExtension (extension);
}
