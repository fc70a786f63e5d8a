#include "ParameterValue.h"
#include "ExactDecimal.h"
#include "params/ExactCurve.h"
#include "params/ParameterTable.h"
#include "params/ParameterText.h"
#include "params/PluginParameter.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

namespace
{
std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t");
    return first == std::string::npos ? std::string() : s.substr (first, s.find_last_not_of (" \t") - first + 1);
}

std::string describeRange (const ParameterSpec& spec)
{
    std::ostringstream text;
    text.imbue (std::locale::classic());
    text << spec.minValue << " to " << spec.maxValue;

    if (! trimmed (spec.unit).empty())
        text << " " << spec.unit;

    return text.str();
}

/** Units are read in any case: "250 Ms", as older texts wrote milliseconds, is "250 ms". */
bool sameUnit (const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin(), [] (char x, char y)
                                               { return std::tolower ((unsigned char) x) == std::tolower ((unsigned char) y); });
}

bool hasValueTexts (ParameterKind kind) { return kind != ParameterKind::continuous && kind != ParameterKind::integer; }

/** A record set up as the processor sets up its own, for the curve conversions. */
void setUpLikeTheProcessor (PluginParameter& record, const ParameterSpec& spec)
{
    record.setup (spec.minValue, spec.maxValue, spec.defaultValue, spec.isStepped(), spec.name, spec.unit, spec.curve != ParameterCurve::proportional, spec.curve == ParameterCurve::root);
}

/** A number, optionally followed by the parameter's unit. */
struct TypedNumber
{
    ExactDecimal value;
    bool isWhole = false; // written without a decimal point or exponent
};

std::optional<TypedNumber> readNumber (const std::string& rawText, const ParameterSpec& spec)
{
    const auto text = trimmed (rawText);
    size_t end = 0;
    const auto value = ExactDecimal::read (text, end);

    if (! value.has_value())
        return std::nullopt;

    const auto rest = trimmed (text.substr (end));

    if (! rest.empty() && ! sameUnit (rest, trimmed (spec.unit)))
        return std::nullopt;

    return TypedNumber { *value, text.find_first_of (".eE") >= end };
}

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
} // namespace

ParameterValue ParameterValue::resolve (const std::string& rawName, const std::string& valueText)
{
    ParameterValue result;
    const auto name = trimmed (rawName);
    const int index = ParameterTable::indexOf (name);

    if (index < 0)
    {
        result.error = "unknown parameter '" + name + "' (see --list-parameters)";
        return result;
    }

    const auto& spec = ParameterTable::spec (index);
    std::optional<TypedNumber> number;

    // A value text is the whole number it stands for.
    if (hasValueTexts (spec.kind))
        if (const auto named = ParameterText::parse (spec, valueText); named.has_value() && ! readNumber (valueText, spec).has_value())
            number = TypedNumber { ExactDecimal::ofDouble ((double) *named), true };

    if (! number.has_value())
        number = readNumber (valueText, spec);

    if (! number.has_value())
    {
        result.error = name + ": '" + trimmed (valueText) + "' is " + (hasValueTexts (spec.kind) ? "not one of its values (see --list-parameters)" : "not a number");
        return result;
    }

    // The table's limits are whole numbers, so their decimals are exact.
    const auto minimum = ExactDecimal::ofDouble ((double) spec.minValue);
    const auto offset = number->value - minimum;

    if (offset.sign() < 0 || (number->value - ExactDecimal::ofDouble ((double) spec.maxValue)).sign() > 0)
    {
        result.error = name + ": " + trimmed (valueText) + " is outside " + describeRange (spec);
        return result;
    }

    float n = ExactCurve::normalisedOf (spec, offset.toDouble());

    // A curve can land a whole-number parameter a hair below the number asked for, which
    // truncation would turn into the number below: step up to the first value that holds.
    if (spec.isStepped() && number->isWhole)
    {
        PluginParameter record;
        setUpLikeTheProcessor (record, spec);
        const int whole = (int) std::lround (number->value.toDouble());

        for (int i = 0; i < 64 && (int) record.toReal (n) < whole && n < 1.0f; ++i)
            n = std::nextafter (n, 2.0f);
    }

    result.index = index;
    result.normalised = n;
    return result;
}

std::string ParameterValue::describe (int index, float normalised)
{
    const auto& spec = ParameterTable::spec (index);
    const auto unit = trimmed (spec.unit);
    const auto readsBack = [&] (const std::string& text)
    {
        const auto value = resolve (spec.name, text);
        return value.ok() && sameBits (value.normalised, normalised);
    };

    if (hasValueTexts (spec.kind))
    {
        PluginParameter record;
        setUpLikeTheProcessor (record, spec);
        const auto text = ParameterText::format (spec, record.toReal (normalised));

        if (! text.empty() && readsBack (text))
            return text;
    }

    const auto withUnit = [&] (const std::string& number)
    { return unit.empty() ? number : number + " " + unit; };
    const double offset = ExactCurve::offsetOf (spec, normalised);

    // Usually a few significant digits of the value in units are enough.
    for (int digits = 1; digits <= 17; ++digits)
    {
        const auto text = withUnit (ExactDecimal::ofDouble ((double) spec.minValue + offset, digits).toPlainText());

        if (readsBack (text))
            return text;
    }

    // Near a minimum that is not zero, the sum above loses the offset: write it exactly.
    // A decimal point keeps a whole number of a stepped parameter from being taken as
    // the knob's value.
    auto exact = (ExactDecimal::ofDouble ((double) spec.minValue) + ExactDecimal::ofDouble (offset)).toPlainText();

    if (exact.find ('.') == std::string::npos)
        exact += ".0";

    return withUnit (exact);
}
