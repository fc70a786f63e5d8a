#pragma once

#include "PluginParameter.h"
#include <string>

/** Every parameter of the table as a record at its default, built once from its row, for
    the conversions that need no processor: normalised to real value, whole number or value
    text and back. Code outside the processor (the tools, the editor's lists, the tests)
    converts through these instead of setting up records of its own. */
namespace ParameterModel
{
/** The record of row index (0 to numParameters - 1), at its default; never written. */
const PluginParameter& record (int index);

/** The value text of the parameter at this normalised value. */
std::string text (int index, float normalised);
} // namespace ParameterModel
