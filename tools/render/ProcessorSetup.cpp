/*
 * Checks each file from the command line before the processor sees it. A state file must have a
 * small header and an embedded XML text whose root tag is MORVANTA_STATE, and a preset must have
 * the root tag MORVANTA_PRESET. Seeding compiles to a real call only when the processor type has
 * setRandomSeed taking an int64, which a detection trait finds; otherwise seed throws at run time
 * and canSeed returns false. Every failure throws RenderError with the quoted path.
 */
#include "ProcessorSetup.h"
#include "RenderError.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <type_traits>

namespace
{
std::string quoted (const juce::File& file) { return "'" + file.getFullPathName().toStdString() + "'"; }

// The existence check comes first so that a missing path gets its own message; "cannot be read"
// then means the file exists but failed to load.
juce::MemoryBlock readWholeFile (const juce::File& file, const std::string& what)
{
    juce::MemoryBlock data;

    if (! file.existsAsFile())
        throw RenderError (what + " " + quoted (file) + " does not exist");

    if (! file.loadFileAsData (data))
        throw RenderError (what + " " + quoted (file) + " cannot be read");

    return data;
}

/** The root element's tag, read without descending into children. */
juce::String rootTagOf (const juce::String& text)
{
    juce::XmlDocument document (text);
    const auto root = document.getDocumentElement (true);
    return root != nullptr ? root->getTagName() : juce::String();
}

// The seeding entry point arrives with the signal engine; detect it rather than depend on it.
template <typename P, typename = void>
struct HasRandomSeed : std::false_type
{
};

// This specialisation is chosen only when calling setRandomSeed with an int64 compiles for P;
// otherwise substitution fails and the false_type primary template applies.
template <typename P>
struct HasRandomSeed<P, std::void_t<decltype (std::declval<P&>().setRandomSeed (std::int64_t {}))>> : std::true_type
{
};

template <typename P>
void seedProcessor (P& processor, std::int64_t value)
{
    // if constexpr discards the call when the member is missing, so this compiles against either
    // kind of processor.
    if constexpr (HasRandomSeed<P>::value)
        processor.setRandomSeed (value);
    else
        throw RenderError ("--seed: this build of the processor cannot be seeded");
}
} // namespace

void ProcessorSetup::loadState (MorvantaAudioProcessor& processor, const juce::File& file)
{
    const auto data = readWholeFile (file, "state file");
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const auto size = data.getSize();
    // The header is a four-byte little-endian magic number followed by a four-byte little-endian
    // text length. Requiring more than 8 bytes keeps both reads inside the data.
    const bool envelopeOk = size > 8 && juce::ByteOrder::littleEndianInt (bytes) == 0x21324356;
    const auto textLength = envelopeOk ? (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) : 0;

    // textLength > size - 8 rejects a length that runs past the data: a 108-byte file allows at
    // most 100 bytes of text. Only the root tag is checked, and the whole block, header included,
    // is then handed to the processor.
    if (! envelopeOk || textLength == 0 || textLength > size - 8
        || ! rootTagOf (juce::String::fromUTF8 ((const char*) bytes + 8, (int) textLength)).equalsIgnoreCase ("MORVANTA_STATE"))
        throw RenderError ("state file " + quoted (file) + " is not a saved Morvanta state");

    processor.setStateInformation (data.getData(), (int) size);
}

void ProcessorSetup::loadPreset (MorvantaAudioProcessor& processor, const juce::File& file)
{
    const auto data = readWholeFile (file, "preset");

    // A file that is not a preset fails here with its own message, and a preset that passes but
    // still fails to load gets the second message.
    if (! rootTagOf (data.toString()).equalsIgnoreCase ("MORVANTA_PRESET"))
        throw RenderError ("preset " + quoted (file) + " is not a Morvanta preset file");

    if (! processor.getPresets().loadPresetFile (file))
        throw RenderError ("preset " + quoted (file) + " could not be loaded");
}

void ProcessorSetup::seed (MorvantaAudioProcessor& processor, std::int64_t value)
{
    seedProcessor (processor, value);
}

bool ProcessorSetup::canSeed() { return HasRandomSeed<MorvantaAudioProcessor>::value; }
