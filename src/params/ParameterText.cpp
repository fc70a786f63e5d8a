/*
 * Turns a parameter's value in its own units into display text. List kinds look up a name by the
 * value's whole part, continuous ones print two decimals and the unit, and integers print the
 * whole number and the unit. A whole part outside a list gives an empty string.
 */
#include "ParameterText.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace
{
const char* const sourceNames[] = { "None", "Input", "Buffer 1", "Buffer 2", "Filter 1", "Filter 2", "Crusher 1", "Crusher 2", "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Mixer 1", "Mixer 2", "Mixer 3", "Mixer 4", "Multiplier 1", "Multiplier 2" };
const char* const waveNames[] = { "Sin", "Sqr", "SawU", "SawD", "Tri", "S&H" };
const char* const syncedRateNames[] = { "8 bars", "4 bars", "2 bars", "1 bar", "1/2D", "1/2", "1/4D", "1/4", "1/8D", "1/8", "1/16D", "1/16", "1/32D", "1/32", "1/64D", "1/64", "1/128D", "1/128" };
const char* const onOffNames[] = { "Off", "On" };

template <size_t N>
std::string nameAt (const char* const (&names)[N], int i)
{
    // An index outside the list gives an empty string, which noteNamed in ParameterTextReader uses
    // to find the end of the synced rates.
    return i >= 0 && i < (int) N ? names[i] : std::string();
}

/** Two decimals from the magnitude times 100 rounded half up; a negative value keeps
        its minus sign even when every digit is zero. */
std::string twoDecimals (float real)
{
    const double magnitude = std::fabs ((double) real);
    const auto hundredths = (unsigned long long) std::floor (magnitude * 100.0 + 0.5);
    // A remainder below 10 gets a leading zero. For example, 7.05 gives 705 hundredths, which
    // becomes "7", ".", "0", "5".
    std::string digits = std::to_string (hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") + std::to_string (hundredths % 100);
    return real < 0.0f ? "-" + digits : digits;
}
} // namespace

std::string ParameterText::sourceName (int source) { return nameAt (sourceNames, source); }
std::string ParameterText::waveName (int wave) { return nameAt (waveNames, wave); }
std::string ParameterText::syncedRateName (int rate) { return nameAt (syncedRateNames, rate); }

std::string ParameterText::format (const ParameterSpec& spec, float real)
{
    // Truncates toward zero, so 2.9 names item 2.
    const int whole = (int) real;

    switch (spec.kind)
    {
        case ParameterKind::continuous:
            return twoDecimals (real) + " " + spec.unit;
        case ParameterKind::wave:
            return waveName (whole);
        case ParameterKind::syncedRate:
            return syncedRateName (whole);
        case ParameterKind::onOff:
            return nameAt (onOffNames, whole);
        case ParameterKind::sourceSelector:
            return sourceName (whole);
        case ParameterKind::integer:
            return std::to_string (whole) + " " + spec.unit;
    }

    // Reached only for a kind outside the enumerators handled above.
    return {};
}
