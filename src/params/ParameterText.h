#pragma once

#include "ParameterTable.h"
#include <optional>
#include <string>

/** The value texts of parameters, and reading typed values back. */
namespace ParameterText
{
/** Display name of a source (0 to 17), or an empty string outside the list. */
std::string sourceName (int source);
std::string waveName (int wave);
std::string syncedRateName (int rate);

/** The text of a parameter of this row whose value in units is real. */
std::string format (const ParameterSpec& spec, float real);

/** The real value (in units) a typed text names: a number in the parameter's units,
        optionally followed by its unit, or a source, wave, synced-rate or on/off name.
        Empty when the text names nothing inside the range. */
std::optional<float> parse (const ParameterSpec& spec, const std::string& text);
} // namespace ParameterText
