/*
 * Resolves a parameter name and typed text to a normalised value through ParameterTextReader,
 * wording each refusal for the command line, and inverts that with describe, which searches for a
 * text whose resolve gives back the very same float.
 */
#include "ParameterValue.h"
#include "params/ExactCurve.h"
#include "params/ExactDecimal.h"
#include "params/ParameterModel.h"
#include "params/ParameterTable.h"
#include "params/ParameterTextReader.h"
#include <cstring>

namespace
{
// Strips spaces and tabs at both ends; a text of only those becomes empty, e.g. " 3 Hz\t" gives "3
// Hz".
std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t");
    return first == std::string::npos ? std::string() : s.substr (first, s.find_last_not_of (" \t") - first + 1);
}

bool hasValueTexts (ParameterKind kind) { return kind != ParameterKind::continuous && kind != ParameterKind::integer; }

/** The reader's refusal as the tools word it, after the parameter's name. */
std::string refusalText (int index, const std::string& text, const ParameterTextReader::Result& read)
{
    using Refusal = ParameterTextReader::Refusal;
    const auto quoted = "'" + text + "'";

    switch (read.refusal)
    {
        case Refusal::outOfRange:
            return text + " is outside " + ParameterTextReader::rangeText (index);
        case Refusal::notAnItem:
            return quoted + " is not one of its values (see " + ParameterValue::listingOption + ")";
        case Refusal::wrongUnit:
            // A reader error other than "Takes no unit" is reworded as "use" followed by that
            // error from its fourth character on.
            return quoted + " is not a number in its units: " + (read.error == "Takes no unit" ? std::string ("it takes none") : "use" + read.error.substr (3));
        case Refusal::noTempo:
            return quoted + " is a note length, which needs a tempo above 0";
        case Refusal::empty:
        // These refusals, and any value the cases above do not return for, share the generic "is
        // not a number" wording below.
        case Refusal::notANumber:
        case Refusal::noSuchParameter:
        case Refusal::none:
            break;
    }

    return quoted + " is not a number";
}

// Compares the raw bits, so 0.0f and -0.0f differ, which a == test would call equal.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
} // namespace

ParameterValue ParameterValue::resolve (const std::string& rawName, const std::string& valueText, float tempo)
{
    ParameterValue result;
    // Only the name is trimmed here; the value text reaches the reader as typed and is trimmed
    // just for the message.
    const auto name = trimmed (rawName);
    const int index = ParameterTable::indexOf (name);

    if (index < 0)
    {
        result.error = "unknown parameter '" + name + "' (see " + listingOption + ")";
        return result;
    }

    const auto read = ParameterTextReader::read (index, valueText, tempo);

    if (! read.ok())
    {
        result.error = name + ": " + refusalText (index, trimmed (valueText), read);
        return result;
    }

    result.index = index;
    result.normalised = read.normalised;
    return result;
}

std::string ParameterValue::describe (int index, float normalised)
{
    const auto& spec = ParameterTable::spec (index);
    const auto unit = trimmed (spec.unit);
    // Accepts a candidate only when resolve, at the default tempo, gives exactly this float back.
    const auto readsBack = [&] (const std::string& text)
    {
        const auto value = resolve (spec.name, text);
        return value.ok() && sameBits (value.normalised, normalised);
    };

    if (hasValueTexts (spec.kind))
    {
        const auto text = ParameterModel::text (index, normalised);

        // An empty value text, or one that reads back as another value, falls through to the
        // numeric forms.
        if (! text.empty() && readsBack (text))
            return text;
    }

    const auto withUnit = [&] (const std::string& number)
    { return unit.empty() ? number : number + " " + unit; };
    const double offset = ExactCurve::offsetOf (spec, normalised);

    // Usually a few significant digits of the value in units are enough.
    for (int digits = 1; digits <= 17; ++digits)
    {
        // Tries 1, then 2, up to 17 significant digits of minimum plus offset and keeps the first
        // that reads back, so the shortest such text wins.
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
