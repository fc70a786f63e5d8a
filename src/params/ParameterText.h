#pragma once

#include "ParameterTable.h"
#include <string>

/** The value texts of parameters. Typed values are read by ParameterTextReader. */
namespace ParameterText
{
/** Display name of a source (0 to 17), or an empty string outside the list. */
std::string sourceName (int source);
std::string waveName (int wave);
std::string syncedRateName (int rate);

/** The text of a parameter of this row whose value in units is real. */
std::string format (const ParameterSpec& spec, float real);
} // namespace ParameterText
