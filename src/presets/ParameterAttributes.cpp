/*
 * Reads and writes a patch as XML attributes: one per parameter value, one per controller binding
 * with the suffix CC, plus PresetName. The constructor matches attribute names case-insensitively
 * against a table built once from the parameter list, keeping pointers to the first value seen for
 * each slot. readInto then parses those pointers, so the element must outlive the object until it
 * runs. Writing emits every parameter under its table name, with numbers formatted independently
 * of the locale.
 */
#include "ParameterAttributes.h"
#include "../params/ParameterTable.h"
#include "UntrustedNumber.h"
#include <charconv>
#include <limits>
#include <unordered_map>

namespace
{
// Below every index, so it never collides with a value or controller slot.
constexpr int presetNameSlot = -1;

/** Lower-case attribute name to slot: index for a value, numParameters + index for a
    controller, presetNameSlot for the name. */
const std::unordered_map<std::string, int>& slotsByLowerCaseName()
{
    // Built once on first use; a function-local static's initialisation is thread-safe in C++.
    static const auto slots = []
    {
        std::unordered_map<std::string, int> map;
        map.emplace ("presetname", presetNameSlot);

        for (int i = 0; i < ParameterAttributes::numParameters; ++i)
        {
            const auto name = juce::String (ParameterTable::spec (i).name).toLowerCase().toStdString();
            map.emplace (name, i);
            // With 40 parameters, the one at index 2 maps its lower-case name to slot 2 and that
            // name plus "cc" to slot 42.
            map.emplace (name + "cc", ParameterAttributes::numParameters + i);
        }

        return map;
    }();

    return slots;
}
} // namespace

ParameterAttributes::ParameterAttributes (const juce::XmlElement& element)
{
    const auto& slots = slotsByLowerCaseName();
    const int numAttributes = element.getNumAttributes();

    for (int a = 0; a < numAttributes; ++a)
    {
        const auto& name = element.getAttributeName (a);

        if (name.length() > 64) // longer than any name we look for
            continue;

        const auto found = slots.find (name.toLowerCase().toStdString());

        if (found == slots.end())
            continue;

        const auto* value = &element.getAttributeValue (a);
        const int slot = found->second;

        if (slot == presetNameSlot)
        {
            // Only the first match counts for each slot, so a later PRESETNAME after PresetName is
            // ignored.
            if (presetName == nullptr)
                presetName = value;
        }
        else if (slot < numParameters)
        {
            if (values[(size_t) slot] == nullptr)
                values[(size_t) slot] = value;
        }
        else if (controllers[(size_t) (slot - numParameters)] == nullptr)
        {
            controllers[(size_t) (slot - numParameters)] = value;
        }
    }
}

void ParameterAttributes::readInto (ParameterState& state) const
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto* value = values[(size_t) i];
        const auto* controller = controllers[(size_t) i];

        // Kept in double precision until here, as the reader always took it; the parameter
        // takes it in single precision.
        state.hasValue[(size_t) i] = value != nullptr;
        // A missing value reads as 0 with hasValue false, so the caller can tell it from a stored
        // 0.
        state.values[(size_t) i] = value != nullptr ? (float) parseValue (*value) : 0.0f;
        // A missing binding reads as -1.
        state.controllers[(size_t) i] = controller != nullptr ? parseInteger (*controller) : -1;
    }

    // An absent name becomes a single space.
    state.presetName = getPresetNameOrSpace().toStdString();
}

juce::String ParameterAttributes::getPresetNameOrSpace() const
{
    return presetName != nullptr ? *presetName : juce::String (" ");
}

void ParameterAttributes::write (juce::XmlElement& element, const ParameterState& state, bool withControllers)
{
    element.setAttribute ("PresetName", juce::String::fromUTF8 (state.presetName.c_str()));

    for (int i = 0; i < numParameters; ++i)
    {
        const juce::String parameterName (ParameterTable::spec (i).name);
        element.setAttribute (parameterName, formatValue ((double) state.values[(size_t) i]));

        if (withControllers)
            element.setAttribute (parameterName + "CC", state.controllers[(size_t) i]);
    }
}

juce::String ParameterAttributes::formatValue (double value)
{
    // std::to_chars never consults the locale, unlike printf.
    char buffer[64];
    // Nine significant digits bring any float back exactly: 0.1f is written as 0.100000001.
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 9);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

double ParameterAttributes::parseValue (const juce::String& text)
{
    return UntrustedNumber::read (text);
}

int ParameterAttributes::parseInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    p.incrementToEndOfWhitespace();

    bool negative = false;

    // One sign is taken, so "+5" gives 5, and "--5" gives 0 because the second '-' is not a digit.
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    long long value = 0;

    // Reading stops at the first non-digit: "12abc" gives 12, and text with no digits gives 0.
    for (; juce::CharacterFunctions::isDigit (*p); ++p)
    {
        value = value * 10 + (*p - '0');

        // Going up to INT_MAX + 1 keeps "-2147483648" exact, and the next digit stops the loop
        // long before long long could overflow.
        if (value > (long long) std::numeric_limits<int>::max() + 1)
            break; // saturated: more digits change nothing
    }

    if (negative)
        value = -value;

    // Saturates to int: "99999999999" gives 2147483647 and "-99999999999" gives -2147483648.
    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(), value);
}
