/*
 * Builds the fixed-width parameter table as text, one row per entry of the parameter table,
 * followed for each named-value kind by a line with the formatted text of every whole value from
 * its minimum to its maximum.
 */
#include "ParameterListing.h"
#include "params/ParameterTable.h"
#include "params/ParameterText.h"
#include <iomanip>
#include <sstream>

namespace
{
const char* kindName (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::continuous:
            return "continuous";
        case ParameterKind::integer:
            return "integer";
        case ParameterKind::onOff:
            return "on/off";
        case ParameterKind::wave:
            return "wave";
        case ParameterKind::syncedRate:
            return "synced rate";
        case ParameterKind::sourceSelector:
            return "source";
    }

    // Reached only for a value outside the listed kinds; the kind column is then left blank.
    return "";
}

bool hasNamedValues (ParameterKind kind)
{
    return kind == ParameterKind::onOff || kind == ParameterKind::wave || kind == ParameterKind::syncedRate || kind == ParameterKind::sourceSelector;
}
} // namespace

std::string ParameterListing::text()
{
    std::ostringstream out;
    // The classic locale keeps numbers free of digit grouping and local decimal marks, here and in
    // the range column below.
    out.imbue (std::locale::classic());
    out << "index  name                         kind         range                default\n";

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& spec = ParameterTable::spec (i);
        std::ostringstream range;
        range.imbue (std::locale::classic());
        range << spec.minValue << " .. " << spec.maxValue;

        // A unit of a single space counts as none.
        if (! spec.unit.empty() && spec.unit != " ")
            range << " " << spec.unit;

        out << std::left << std::setw (7) << i << std::setw (29) << spec.name << std::setw (13) << kindName (spec.kind)
            << std::setw (21) << range.str() << ParameterText::format (spec, spec.defaultValue) << "\n";

        if (hasNamedValues (spec.kind))
        {
            out << "       values:";

            // Values are stepped as whole numbers, e.g. min 0 and max 2 format 0, 1 and 2, the
            // first after a space and the others after a comma.
            for (int v = (int) spec.minValue; v <= (int) spec.maxValue; ++v)
                out << (v == (int) spec.minValue ? " " : ", ") << ParameterText::format (spec, (float) v);

            out << "\n";
        }
    }

    return out.str();
}
