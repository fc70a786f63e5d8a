#include "ParameterAttributes.h"
#include "../params/ParameterTable.h"
#include "../plugin/MorvantaAudioProcessor.h"
#include <charconv>
#include <limits>
#include <unordered_map>

namespace
{
constexpr int presetNameSlot = -1;

/** Lower-case attribute name to slot: index for a value, numParameters + index for a
    controller, presetNameSlot for the name. */
const std::unordered_map<std::string, int>& slotsByLowerCaseName()
{
    static const auto slots = []
    {
        std::unordered_map<std::string, int> map;
        map.emplace ("presetname", presetNameSlot);

        for (int i = 0; i < ParameterAttributes::numParameters; ++i)
        {
            const auto name = juce::String (ParameterTable::spec (i).name).toLowerCase().toStdString();
            map.emplace (name, i);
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

void ParameterAttributes::applyValues (MorvantaAudioProcessor& processor) const
{
    for (int i = 0; i < numParameters; ++i)
    {
        const double value = values[(size_t) i] != nullptr ? parseValue (*values[(size_t) i])
                                                           : (double) processor.getParameterRecord (i).getDefaultNormalised();
        processor.setParameter (i, (float) value);

        // The host hears the value the parameter now holds: a stored value outside 0 to 1
        // (or not a number) is refused by setParameter, and passing it on would give the
        // host a value the parameter never took.
        processor.sendParamChangeMessageToListeners (i, processor.getParameter (i));
    }
}

void ParameterAttributes::applyControllers (MorvantaAudioProcessor& processor) const
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto* text = controllers[(size_t) i];
        processor.getParameterRecord (i).setCcNumber (text != nullptr ? parseInteger (*text) : -1);
    }
}

juce::String ParameterAttributes::getPresetNameOrSpace() const
{
    return presetName != nullptr ? *presetName : juce::String (" ");
}

void ParameterAttributes::write (juce::XmlElement& element, MorvantaAudioProcessor& processor, const juce::String& name, bool withControllers)
{
    element.setAttribute ("PresetName", name);

    for (int i = 0; i < numParameters; ++i)
    {
        const juce::String parameterName (ParameterTable::spec (i).name);
        element.setAttribute (parameterName, formatValue ((double) processor.getParameter (i)));

        if (withControllers)
            element.setAttribute (parameterName + "CC", processor.getParameterRecord (i).getCcNumber());
    }
}

juce::String ParameterAttributes::formatValue (double value)
{
    // std::to_chars never consults the locale, unlike printf.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, 9);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

double ParameterAttributes::parseValue (const juce::String& text)
{
    return text.getDoubleValue();
}

int ParameterAttributes::parseInteger (const juce::String& text)
{
    auto p = text.getCharPointer();
    p.incrementToEndOfWhitespace();

    bool negative = false;

    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    long long value = 0;

    for (; juce::CharacterFunctions::isDigit (*p); ++p)
    {
        value = value * 10 + (*p - '0');

        if (value > (long long) std::numeric_limits<int>::max() + 1)
            break; // saturated: more digits change nothing
    }

    if (negative)
        value = -value;

    return (int) juce::jlimit ((long long) std::numeric_limits<int>::min(), (long long) std::numeric_limits<int>::max(), value);
}
