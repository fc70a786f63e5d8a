#include "ParameterTextReader.h"
#include "ExactCurve.h"
#include "ExactDecimal.h"
#include "NoteLength.h"
#include "ParameterModel.h"
#include "ParameterTable.h"
#include "ParameterText.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace
{
using Refusal = ParameterTextReader::Refusal;
using Result = ParameterTextReader::Result;

Result refused (Refusal why, std::string reason) { return { 0.0f, 0.0, why, std::move (reason) }; }

std::string trimmed (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r\n");
    return first == std::string::npos ? std::string() : s.substr (first, s.find_last_not_of (" \t\r\n") - first + 1);
}

std::string lowerCase (std::string s)
{
    std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c)
                    { return (char) std::tolower (c); });
    return s;
}

/** Another way to write a unit of the table, as a power of ten of the table's unit. */
struct UnitSpelling
{
    const char* tableUnit; // lower case
    const char* spelling; // lower case
    int powerOfTen;
};

// "Ms", as the Buffer sizes' texts once wrote milliseconds, reads as "ms": case is ignored.
constexpr UnitSpelling otherSpellings[] = {
    { "hz", "khz", 3 },
    { "hz", "k", 3 },
    { "ms", "s", 3 },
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

/** The power of ten of the table's unit that one of the typed unit is; none for a unit
    the parameter does not take. */
std::optional<int> powerOfUnit (const std::string& typedUnit, const std::string& tableUnit)
{
    const auto typed = lowerCase (typedUnit), unit = lowerCase (tableUnit);

    if (typed == unit)
        return 0;

    for (const auto& other : otherSpellings)
        if (unit == other.tableUnit && typed == other.spelling)
            return other.powerOfTen;

    return std::nullopt;
}

std::string numberText (float value)
{
    std::ostringstream text;
    text.imbue (std::locale::classic());
    text << value;
    return text.str();
}

bool hasItemNames (ParameterKind kind) { return kind != ParameterKind::continuous && kind != ParameterKind::integer; }

/** The item whose value text this is (any case), or -1. */
int itemNamed (const ParameterSpec& spec, const std::string& text)
{
    const auto wanted = lowerCase (text);

    for (int k = (int) spec.minValue; k <= (int) spec.maxValue; ++k)
        if (lowerCase (ParameterText::format (spec, (float) k)) == wanted)
            return k;

    return -1;
}

/** The synced rate whose value text this is (any case), or -1. */
int noteNamed (const std::string& text)
{
    const auto wanted = lowerCase (text);

    for (int k = 0; ! ParameterText::syncedRateName (k).empty(); ++k)
        if (lowerCase (ParameterText::syncedRateName (k)) == wanted)
            return k;

    return -1;
}

Result outOfRange (int index) { return refused (Refusal::outOfRange, "Out of range: " + ParameterTextReader::rangeText (index)); }

Result readNoteLength (int index, int note, float tempo)
{
    const auto& spec = ParameterTable::spec (index);
    const auto ms = NoteLength::typedMilliseconds (tempo, note, (double) spec.maxValue);

    if (! ms.has_value())
        return refused (Refusal::noTempo, "No tempo for a note");

    if (*ms < (double) spec.minValue)
        return outOfRange (index);

    const auto& record = ParameterModel::record (index);
    const bool whole = *ms == std::floor (*ms);
    return { whole ? record.normalisedForWhole ((int) *ms) : ExactCurve::normalisedOf (spec, *ms - (double) spec.minValue), *ms, Refusal::none, {} };
}
} // namespace

std::string ParameterTextReader::rangeText (int index)
{
    const auto& spec = ParameterTable::spec (index);
    const auto unit = trimmed (spec.unit);
    return numberText (spec.minValue) + " to " + numberText (spec.maxValue) + (unit.empty() ? "" : " " + unit);
}

ParameterTextReader::Result ParameterTextReader::read (int index, const std::string& typed, float tempo)
{
    if (index < 0 || index >= ParameterTable::numParameters)
        return refused (Refusal::noSuchParameter, "No such parameter");

    const auto& spec = ParameterTable::spec (index);
    const auto& record = ParameterModel::record (index);
    const auto text = trimmed (typed);

    if (text.empty())
        return refused (Refusal::empty, "Type a value");

    if (hasItemNames (spec.kind))
        if (const int k = itemNamed (spec, text); k >= 0)
            return { record.normalisedForWhole (k), (double) k, Refusal::none, {} };

    if (spec.takesNoteLength)
        if (const int note = noteNamed (text); note >= 0)
            return readNoteLength (index, note, tempo);

    // A number in plain digits, whatever the locale, then perhaps a unit.
    size_t end = 0;
    const auto number = ExactDecimal::read (text, end);

    if (! number.has_value() || ! std::isfinite (number->toDouble()))
        return hasItemNames (spec.kind) ? refused (Refusal::notAnItem, "Not one of its values")
                                        : refused (Refusal::notANumber, "Not a number");

    const auto typedUnit = trimmed (text.substr (end));
    const auto tableUnit = trimmed (spec.unit);
    auto value = *number;

    if (! typedUnit.empty())
    {
        const auto power = powerOfUnit (typedUnit, tableUnit);

        if (! power.has_value())
            return hasItemNames (spec.kind) ? refused (Refusal::notAnItem, "Not one of its values")
                                            : refused (Refusal::wrongUnit, unitHint (tableUnit));

        value = value.timesPowerOfTen (*power);
    }

    // The table's limits are whole numbers, so their decimals are exact.
    const auto offset = value - ExactDecimal::ofDouble ((double) spec.minValue);

    if (offset.sign() < 0 || (value - ExactDecimal::ofDouble ((double) spec.maxValue)).sign() > 0)
        return outOfRange (index);

    const double real = value.toDouble();
    const bool writtenWhole = text.substr (0, end).find_first_of (".eE") == std::string::npos;

    if (spec.isStepped() && writtenWhole)
        return { record.normalisedForWhole ((int) real), real, Refusal::none, {} };

    return { ExactCurve::normalisedOf (spec, offset.toDouble()), real, Refusal::none, {} };
}
