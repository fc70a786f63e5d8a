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
    return i >= 0 && i < (int) N ? names[i] : std::string();
}

template <size_t N>
int findName (const char* const (&names)[N], const std::string& text)
{
    for (size_t i = 0; i < N; ++i)
    {
        const std::string name = names[i];

        if (name.size() == text.size() && std::equal (name.begin(), name.end(), text.begin(), [] (char a, char b)
                                                      { return std::tolower ((unsigned char) a) == std::tolower ((unsigned char) b); }))
            return (int) i;
    }

    return -1;
}

std::string trim (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of (" \t");
    return s.substr (first, last - first + 1);
}

/** Two decimals from the magnitude times 100 rounded half up; a negative value keeps
        its minus sign even when every digit is zero. */
std::string twoDecimals (float real)
{
    const double magnitude = std::fabs ((double) real);
    const auto hundredths = (unsigned long long) std::floor (magnitude * 100.0 + 0.5);
    std::string digits = std::to_string (hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") + std::to_string (hundredths % 100);
    return real < 0.0f ? "-" + digits : digits;
}
} // namespace

std::string ParameterText::sourceName (int source) { return nameAt (sourceNames, source); }
std::string ParameterText::waveName (int wave) { return nameAt (waveNames, wave); }
std::string ParameterText::syncedRateName (int rate) { return nameAt (syncedRateNames, rate); }

std::string ParameterText::format (const ParameterSpec& spec, float real)
{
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

    return {};
}

std::optional<float> ParameterText::parse (const ParameterSpec& spec, const std::string& rawText)
{
    const auto text = trim (rawText);
    int named = -1;

    switch (spec.kind)
    {
        case ParameterKind::wave:
            named = findName (waveNames, text);
            break;
        case ParameterKind::syncedRate:
            named = findName (syncedRateNames, text);
            break;
        case ParameterKind::onOff:
            named = findName (onOffNames, text);
            break;
        case ParameterKind::sourceSelector:
            named = findName (sourceNames, text);
            break;
        case ParameterKind::continuous:
        case ParameterKind::integer:
            break;
    }

    if (named >= 0)
        return (float) named;

    // A number in the C locale, optionally followed by the unit.
    std::istringstream stream (text);
    stream.imbue (std::locale::classic());
    double value = 0.0;

    if (! (stream >> value) || ! std::isfinite (value))
        return std::nullopt;

    const auto rest = trim (std::string (std::istreambuf_iterator<char> (stream), {}));

    // The unit in any case: "150 Ms", as older value texts wrote milliseconds, still reads.
    const auto tableUnit = trim (spec.unit);

    if (! rest.empty() && ! (rest.size() == tableUnit.size() && std::equal (rest.begin(), rest.end(), tableUnit.begin(), [] (char a, char b)
                                                                             { return std::tolower ((unsigned char) a) == std::tolower ((unsigned char) b); })))
        return std::nullopt;

    if (value < spec.minValue || value > spec.maxValue)
        return std::nullopt;

    return (float) value;
}
