#pragma once

#include <cstdint>
#include <string>

/** Strict reading of numbers from the command line: the whole text must be the number. */
namespace NumberText
{
/** Throws RenderError naming the option when the text is not a number in [lo, hi]. */
double parseDouble (const std::string& text, const std::string& what, double lo, double hi);
std::int64_t parseInteger (const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi);
} // namespace NumberText
