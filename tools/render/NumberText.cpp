/*
 * Parses number text strictly, throwing a RenderError that names the quantity and the text. It
 * fails when the text is not one complete number in the C locale, or when the number lies outside
 * the range from lo to hi inclusive.
 */
#include "NumberText.h"
#include "RenderError.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

double NumberText::parseDouble (const std::string& text, const std::string& what, double lo, double hi)
{
    std::istringstream stream (text);
    // The classic locale means "1.5" is read the same whatever the user's locale.
    stream.imbue (std::locale::classic());
    double value = 0.0;

    // Leading space is refused because >> would skip it. Trailing text such as "1.5x" is refused
    // by the peek, and infinities and NaN by isfinite.
    if (text.empty() || std::isspace ((unsigned char) text.front()) || ! (stream >> value) || stream.peek() != std::char_traits<char>::eof() || ! std::isfinite (value))
        throw RenderError (what + ": '" + text + "' is not a number");

    if (value < lo || value > hi)
    {
        std::ostringstream range;
        range.imbue (std::locale::classic());
        range << what << ": " << text << " is outside " << lo << " to " << hi;
        throw RenderError (range.str());
    }

    return value;
}

std::int64_t NumberText::parseInteger (const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi)
{
    // Leading space is refused here because strtoll would skip it.
    if (text.empty() || std::isspace ((unsigned char) text.front()))
        throw RenderError (what + ": '" + text + "' is not a whole number");

    // errno is cleared so that ERANGE refers only to this call; on overflow strtoll returns its
    // limit and sets ERANGE, which is reported as out of range.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll (text.c_str(), &end, 10);

    if (end == text.c_str() || *end != '\0')
        throw RenderError (what + ": '" + text + "' is not a whole number");

    if (errno == ERANGE || value < lo || value > hi)
        throw RenderError (what + ": " + text + " is outside " + std::to_string (lo) + " to " + std::to_string (hi));

    return value;
}
