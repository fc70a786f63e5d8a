#include "ParameterValue.h"
#include "params/ParameterTable.h"
#include "params/ParameterText.h"
#include "params/PluginParameter.h"
#include <cmath>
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

/** A finite number, optionally followed by the parameter's unit: the text is well formed,
    so a refusal can only be about the range. */
bool isNumberInUnits (const std::string& text, const ParameterSpec& spec)
{
    std::istringstream stream (trimmed (text));
    stream.imbue (std::locale::classic());
    double value = 0.0;

    if (! (stream >> value) || ! std::isfinite (value))
        return false;

    const auto rest = trimmed (std::string (std::istreambuf_iterator<char> (stream), {}));
    return rest.empty() || rest == trimmed (spec.unit);
}

/** A record set up as the processor sets up its own, for the curve conversions. */
void setUpLikeTheProcessor (PluginParameter& record, const ParameterSpec& spec)
{
    record.setup (spec.minValue, spec.maxValue, spec.defaultValue, spec.isStepped(), spec.name, spec.unit, spec.curve != ParameterCurve::proportional, spec.curve == ParameterCurve::root);
}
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
    const auto real = ParameterText::parse (spec, valueText);

    if (! real.has_value())
    {
        if (isNumberInUnits (valueText, spec))
            result.error = name + ": " + trimmed (valueText) + " is outside " + describeRange (spec);
        else if (spec.kind != ParameterKind::continuous && spec.kind != ParameterKind::integer)
            result.error = name + ": '" + valueText + "' is not one of its values (see --list-parameters)";
        else
            result.error = name + ": '" + valueText + "' is not a number";

        return result;
    }

    PluginParameter record;
    setUpLikeTheProcessor (record, spec);
    float n = record.toNormalised (*real);

    // A curve can land a whole-number parameter a hair below the number asked for, which
    // truncation would turn into the number below: step up to the first value that holds.
    if (spec.isStepped())
        for (int i = 0; i < 64 && (int) record.toReal (n) < (int) *real && n < 1.0f; ++i)
            n = std::nextafter (n, 2.0f);

    result.index = index;
    result.normalised = n;
    return result;
}
