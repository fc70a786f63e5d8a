/*
 * Reads a preset file, running its checks in a fixed order and stopping at the first failure with
 * a one-line message. The order is: the file exists, it can be read within the size limit, it
 * parses as XML, its root tag matches, each value is valid, and last the name. The result is reset
 * to defaults before the values are read, so a parameter with no attribute keeps its default.
 */
#include "PresetFileReader.h"
#include "params/ParameterTable.h"
#include "presets/ParameterAttributes.h"
#include "presets/PresetFile.h"
#include "presets/UntrustedXml.h"

namespace
{
/** Text from the file, fit for a one-line message. */
std::string printable (const juce::String& text)
{
    // At most 80 characters are shown, with control characters turned to '?' and "..." added when
    // the text was longer.
    auto s = text.substring (0, 80).toStdString();

    for (auto& c : s)
        if ((unsigned char) c < 32 || c == 127)
            c = '?';

    return text.length() > 80 ? s + "..." : s;
}
} // namespace

bool PresetFileReader::read (const juce::File& file, PresetDescription& result, std::string& error)
{
    if (! file.existsAsFile())
    {
        error = "does not exist";
        return false;
    }

    juce::MemoryBlock bytes;

    if (! UntrustedXml::readFile (file, PresetFile::maxFileBytes, bytes))
    {
        // Shifting right by 20 gives whole megabytes, rounded down.
        error = "cannot be read (or is larger than " + std::to_string (PresetFile::maxFileBytes >> 20) + " MB)";
        return false;
    }

    const auto root = UntrustedXml::parseOuterElement (static_cast<const char*> (bytes.getData()), bytes.getSize());

    if (root == nullptr)
    {
        error = "is not a preset file (not readable as XML)";
        return false;
    }

    if (! root->getTagName().equalsIgnoreCase (PresetFile::rootTag))
    {
        error = "is not a preset file (its root element is <" + printable (root->getTagName()) + ">, not <" + PresetFile::rootTag + ">)";
        return false;
    }

    const ParameterAttributes attributes (*root);
    result = {};

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto* text = attributes.getValueText (i);

        if (text == nullptr)
            continue; // the default

        // As loading does: the double in single precision; a value outside 0 to 1 (or not
        // a number) would leave the parameter wherever it was, so no description fits it.
        const auto value = (float) ParameterAttributes::parseValue (*text);

        // The negated test also refuses NaN, which fails both comparisons.
        if (! (value >= 0.0f && value <= 1.0f))
        {
            error = ParameterTable::spec (i).name + "=\"" + printable (*text) + "\" is outside 0 to 1, which the plug-in does not load";
            return false;
        }

        // Adding +0.0f turns -0.0f into +0.0f, so formatValue later prints "0" rather than "-0".
        result.normalisedValues[(size_t) i] = value + 0.0f; // -0 is 0
    }

    // The name is checked after the values, so a bad value is reported before a missing or bad
    // name.
    if (attributes.getPresetName() == nullptr)
    {
        error = "has no PresetName";
        return false;
    }

    result.name = attributes.getPresetName()->toStdString();

    if (const auto problem = PresetDescription::problemWithName (result.name); ! problem.empty())
    {
        error = "PresetName \"" + printable (*attributes.getPresetName()) + "\": " + problem;
        return false;
    }

    return true;
}
