#include "ParameterTextReader.h"
#include "ExactCurve.h"
#include "ParameterTable.h"
#include "ParameterText.h"
#include "PluginParameter.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace
{
using Result = ParameterTextReader::Result;

Result failure (std::string why) { return { 0.0f, std::move (why) }; }

std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t");
    return first == std::string::npos ? std::string() : s.substr (first, s.find_last_not_of (" \t") - first + 1);
}

std::string lowerCase (std::string s)
{
    std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c)
                    { return (char) std::tolower (c); });
    return s;
}

/** Another way to write a unit of the table, and how many of the table's unit it is. */
struct UnitSpelling
{
    const char* tableUnit; // lower case
    const char* spelling; // lower case
    double scale;
};

// The Buffer sizes are in milliseconds; "Ms", as older value texts wrote it, reads the same.
constexpr UnitSpelling otherSpellings[] = {
    { "hz", "khz", 1000.0 },
    { "hz", "k", 1000.0 },
    { "ms", "s", 1000.0 },
};

/** The hint shown for a unit the parameter does not take. */
std::string unitHint (const std::string& tableUnit)
{
    if (tableUnit.empty())
        return "Takes no unit";

    const auto unit = lowerCase (tableUnit);

    if (unit == "hz")
        return "Use Hz or kHz";

    if (unit == "ms")
        return "Use ms or s";

    return "Use " + tableUnit;
}

/** How many of the table's unit one of the typed unit is; 0 for a unit it does not take. */
double scaleOf (const std::string& typedUnit, const std::string& tableUnit)
{
    const auto typed = lowerCase (typedUnit), unit = lowerCase (tableUnit);

    if (typed == unit)
        return 1.0;

    for (const auto& other : otherSpellings)
        if (unit == other.tableUnit && typed == other.spelling)
            return other.scale;

    return 0.0;
}

std::string numberText (float value)
{
    std::ostringstream text;
    text.imbue (std::locale::classic());
    text << value;
    return text.str();
}

std::string rangeText (const ParameterSpec& spec)
{
    const auto unit = trimmed (spec.unit);
    return "Out of range: " + numberText (spec.minValue) + " to " + numberText (spec.maxValue) + (unit.empty() ? "" : " " + unit);
}

bool hasItemNames (ParameterKind kind) { return kind != ParameterKind::continuous && kind != ParameterKind::integer; }

/** Gives a record the curve of this row, as the processor sets its own up. */
void setUpFrom (PluginParameter& record, const ParameterSpec& spec)
{
    record.setup (spec.minValue, spec.maxValue, spec.defaultValue, spec.isStepped(), spec.name, spec.unit, spec.curve != ParameterCurve::proportional, spec.curve == ParameterCurve::root);
}

/** The nearest normalised value to a real value, the curve inverted in double precision. */
float normalisedForReal (const ParameterSpec& spec, double real)
{
    return ExactCurve::normalisedOf (spec, real - spec.minValue);
}

/** The value an editor control writes for whole number k: (k - min) / (max - min) on a
    proportional curve, and on any curve never a hair below k, which truncation would turn
    into the number below. */
float normalisedForWhole (const ParameterSpec& spec, int k)
{
    float n = spec.curve == ParameterCurve::proportional ? ((float) k - spec.minValue) / (spec.maxValue - spec.minValue)
                                                         : normalisedForReal (spec, (double) k);
    PluginParameter record;
    setUpFrom (record, spec);

    for (int i = 0; i < 64 && (int) record.toReal (n) < k && n < 1.0f; ++i)
        n = std::nextafter (n, 2.0f);

    return n;
}

Result readItemName (const ParameterSpec& spec, const std::string& text)
{
    const auto wanted = lowerCase (text);

    for (int k = (int) spec.minValue; k <= (int) spec.maxValue; ++k)
        if (lowerCase (ParameterText::format (spec, (float) k)) == wanted)
            return { normalisedForWhole (spec, k), {} };

    return failure ("Not one of its values");
}
} // namespace

ParameterTextReader::Result ParameterTextReader::read (int parameterIndex, const std::string& typed)
{
    if (parameterIndex < 0 || parameterIndex >= ParameterTable::numParameters)
        return failure ("No such parameter");

    const auto& spec = ParameterTable::spec (parameterIndex);
    const auto text = trimmed (typed);

    if (text.empty())
        return failure ("Type a value");

    if (hasItemNames (spec.kind))
        return readItemName (spec, text);

    // A number in the C locale, whatever the host's locale, then perhaps a unit.
    std::istringstream stream (text);
    stream.imbue (std::locale::classic());
    double number = 0.0;

    if (! (stream >> number) || ! std::isfinite (number))
        return failure ("Not a number");

    const auto typedUnit = trimmed (std::string (std::istreambuf_iterator<char> (stream), {}));
    const auto tableUnit = trimmed (spec.unit);
    double value = number;

    if (! typedUnit.empty())
    {
        const double scale = scaleOf (typedUnit, tableUnit);

        if (scale == 0.0)
            return failure (unitHint (tableUnit));

        value *= scale;
    }

    // Written so that NaN fails the test as well.
    if (! (value >= spec.minValue && value <= spec.maxValue))
        return failure (rangeText (spec));

    if (spec.kind == ParameterKind::integer)
        return { normalisedForWhole (spec, (int) std::lround (value)), {} };

    return { normalisedForReal (spec, value), {} };
}
