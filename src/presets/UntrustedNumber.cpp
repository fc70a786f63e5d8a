#include "UntrustedNumber.h"
#include <algorithm>
#include <cstdint>
#include <string>

double UntrustedNumber::read (const juce::String& text)
{
    return boundedForm (text).getDoubleValue();
}

juce::String UntrustedNumber::boundedForm (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto start = p;

    if (*p == '-' || *p == '+')
        ++p;

    // "nan", "inf" or no number: JUCE's reader looks at three characters at most.
    if (! p.isDigit() && *p != '.')
    {
        for (int i = 0; i < 3 && ! p.isEmpty(); ++i)
            ++p;

        return juce::String (start, p);
    }

    // The mantissa as JUCE's reader walks it: digits and at most one point. Integer digits
    // beyond the significant ones it keeps each raise the exponent by one.
    int64_t integerDigits = 0;
    bool pointFound = false;

    for (;; ++p)
    {
        if (p.isDigit())
        {
            if (! pointFound && (integerDigits > 0 || *p != '0'))
                ++integerDigits;
        }
        else if (*p == '.' && ! pointFound)
        {
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    auto bounded = juce::String (start, p);

    if (*p != 'e' && *p != 'E')
        return bounded;

    ++p;
    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // Beyond these, the exponent puts any mantissa out of a double's range (above 1e309 or
    // below 1e-308, where JUCE's reader gives infinity or zero without reading further)
    // however many integer digits raise it.
    const int64_t extraExponent = std::max ((int64_t) 0, integerDigits - maxSignificantDigits);
    const int64_t limit = negative ? extraExponent + 310 : 310;
    int64_t exponent = 0;

    for (; p.isDigit(); ++p)
        exponent = std::min (limit, exponent * 10 + (*p - '0'));

    return bounded + (negative ? "e-" : "e") + juce::String (std::to_string (exponent));
}
