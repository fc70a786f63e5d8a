/*
 * Converts presets between three forms: description text, in-memory normalised values, and the
 * preset XML file. parse starts from the defaults, which defaultValues builds once from the
 * parameter model. It overwrites one value per NAME = VALUE line and checks the name only after
 * every line has been read. toText writes only the values that differ from those same defaults, so
 * parse reads its output back as the same preset. toPresetFile writes every value, defaults
 * included, so the file never depends on the defaults.
 */
#include "PresetDescription.h"
#include "ParameterValue.h"
#include "params/ParameterTable.h"
#include "params/ParameterModel.h"
#include <cstdio>
#include <sstream>

namespace
{
// Strips spaces, tabs and carriage returns from both ends, so "  Pad 1\r" gives "Pad 1"; a string
// holding only those characters gives an empty string.
std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r");
    return first == std::string::npos ? std::string() : s.substr (first, s.find_last_not_of (" \t\r") - first + 1);
}

// Replaces the five XML special characters so the preset name can sit inside a double-quoted
// attribute; "A&B" becomes "A&amp;B".
std::string escapedAttribute (const std::string& text)
{
    std::string out;

    for (const char c : text)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }

    return out;
}

/** "%.9g" of the value as double, independent of the C library's locale. */
std::string formatValue (float value)
{
    char text[32];
    // Thirty-two bytes hold any "%.9g" output of a double, sign and exponent included.
    std::snprintf (text, sizeof (text), "%.9g", (double) value);
    std::string s (text);

    // A locale whose decimal separator is a comma would print "0,5"; swapping the comma for a
    // point gives "0.5" whatever the locale.
    for (auto& c : s)
        if (c == ',')
            c = '.';

    return s;
}

} // namespace

PresetDescription::PresetDescription() : name ("Init"), normalisedValues (defaultValues()) {}

const std::vector<float>& PresetDescription::defaultValues()
{
    // Built on the first call and kept, with one entry per parameter index; every later call
    // returns the same vector.
    static const auto values = []
    {
        std::vector<float> v;

        for (int i = 0; i < ParameterTable::numParameters; ++i)
            v.push_back (ParameterModel::record (i).getDefaultNormalised());

        return v;
    }();

    return values;
}

bool PresetDescription::parse (const std::string& text, PresetDescription& result, std::string& error, float tempo)
{
    // Resetting gives all defaults but also the name "Init", so the name is cleared to make a
    // description without a name line fail.
    result = {};
    result.name.clear();

    // Some editors save UTF-8 with a byte-order mark before the first line.
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    // The mark is skipped only at the very start of the text, before the first line is counted.
    std::istringstream lines (text.rfind (byteOrderMark, 0) == 0 ? text.substr (byteOrderMark.size()) : text);
    std::string line;
    int lineNumber = 0;
    std::string nameLine;
    // Holds, for each parameter, the line that set it. Zero means not set yet, which works because
    // line numbers start at 1.
    std::vector<int> lineSettingParameter ((size_t) ParameterTable::numParameters, 0);

    while (std::getline (lines, line))
    {
        ++lineNumber;
        const auto content = trimmed (line);
        const auto where = "line " + std::to_string (lineNumber) + ": ";

        // Blank and comment lines are skipped but still counted, so error line numbers match the
        // file.
        if (content.empty() || content[0] == '#')
            continue;

        // A later name line replaces an earlier one, and nameLine follows it. The name keeps any
        // '#', because comments are cut only from value lines.
        if (content.rfind ("name:", 0) == 0)
        {
            result.name = trimmed (content.substr (5));
            nameLine = where;
            continue;
        }

        const auto equals = content.find ('=');

        if (equals == std::string::npos)
        {
            error = where + "expected NAME = VALUE";
            return false;
        }

        // No value text contains '#': what follows it is a comment.
        const auto valueText = content.substr (equals + 1, content.find ('#', equals) - equals - 1);
        const auto value = ParameterValue::resolve (content.substr (0, equals), valueText, tempo);

        if (! value.ok())
        {
            error = where + value.error;
            return false;
        }

        // A second line for the same parameter is a mistake more often than an override.
        auto& earlierLine = lineSettingParameter[(size_t) value.index];

        // The refusal names both the current line and the earlier one that set the same parameter.
        if (earlierLine != 0)
        {
            error = where + ParameterTable::spec (value.index).name + " is already set on line " + std::to_string (earlierLine);
            return false;
        }

        earlierLine = lineNumber;
        result.normalisedValues[(size_t) value.index] = value.normalised;
    }

    if (result.name.empty())
    {
        error = "no 'name:' line";
        return false;
    }

    // The name is checked after the loop so a missing name line is reported first. Its error
    // carries the line the name came from.
    if (const auto problem = problemWithName (result.name); ! problem.empty())
    {
        error = nameLine + problem;
        return false;
    }

    return true;
}

std::string PresetDescription::problemWithName (const std::string& presetName)
{
    if (trimmed (presetName).empty())
        return "the name is empty";

    // Bytes of 128 and above pass, so UTF-8 letters are allowed; only ASCII control characters and
    // the two slashes are refused.
    for (const char c : presetName)
        if ((unsigned char) c < 32 || c == 127 || c == '/' || c == '\\')
            return "the name must be usable as a file name";

    // Reached only by names that are not blank, so " Pad" or "Pad " fails here.
    if (trimmed (presetName) != presetName)
        return "the name must not start or end with a space";

    return {};
}

std::string PresetDescription::toText() const
{
    std::string text = "name: " + name + "\n";

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const float value = normalisedValues[(size_t) i];

        // The comparison is exact, so a value only one float step away from its default is still
        // written.
        if (value == defaultValues()[(size_t) i])
            continue;

        const auto& spec = ParameterTable::spec (i);
        const auto described = ParameterValue::describe (i, value);
        text += spec.name + " = " + described;

        // For stepped kinds the value is written as described; if that differs from the model's
        // own value text, the text follows as a comment.
        if (spec.kind != ParameterKind::continuous && spec.kind != ParameterKind::integer)
        {
            const auto valueText = ParameterModel::text (i, value);

            if (described != valueText)
                text += "  # " + valueText;
        }

        text += "\n";
    }

    return text;
}

std::string PresetDescription::toPresetFile() const
{
    // The header bytes are fixed, including CRLF line endings and a line holding one space.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n<MORVANTA_PRESET PresetName=\"" + escapedAttribute (name) + "\"";

    // Every parameter is written in index order. The attribute names come straight from the table,
    // unescaped.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        xml += " " + ParameterTable::spec (i).name + "=\"" + formatValue (normalisedValues[(size_t) i]) + "\"";

    return xml + "/>\r\n";
}
