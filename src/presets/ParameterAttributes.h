#pragma once

#include "../params/ParameterTable.h"
#include <array>
#include <juce_core/juce_core.h>

class MorvantaAudioProcessor;

/** The parameter attributes shared by the host state and preset files: each parameter's
    normalised value under its name, its controller under its name followed by "CC", and
    the preset name.

    Reading looks the attributes up without regard to case and, like JUCE's own lookup,
    takes the first of several with the same name. */
class ParameterAttributes
{
public:
    static constexpr int numParameters = ParameterTable::numParameters;

    /** Indexes the attributes of an element in one pass. */
    explicit ParameterAttributes (const juce::XmlElement& element);

    const juce::String* getValueText (int index) const { return values[(size_t) index]; }
    const juce::String* getControllerText (int index) const { return controllers[(size_t) index]; }
    const juce::String* getPresetName() const { return presetName; }

    /** setParameter and a listener notification for every parameter, in index order; a
        missing value means the parameter's default. */
    void applyValues (MorvantaAudioProcessor& processor) const;
    /** Every controller binding: a missing attribute unbinds (-1). */
    void applyControllers (MorvantaAudioProcessor& processor) const;
    /** The stored preset name, or a single space when there is none. */
    juce::String getPresetNameOrSpace() const;

    //==============================================================================
    /** Appends "PresetName" and, for each parameter, its value and (optionally) its
        controller attribute, in index order. */
    static void write (juce::XmlElement& element, MorvantaAudioProcessor& processor, const juce::String& name, bool withControllers);

    /** The value as "%.9g" in the C locale: nine significant digits, enough to give back
        every single-precision value exactly. */
    static juce::String formatValue (double value);
    /** The number at the start of the text, 0.0 when there is none. */
    static double parseValue (const juce::String& text);
    /** The leading decimal integer, 0 when there is none; saturates instead of overflowing. */
    static int parseInteger (const juce::String& text);

private:
    std::array<const juce::String*, numParameters> values {};
    std::array<const juce::String*, numParameters> controllers {};
    const juce::String* presetName = nullptr;
};
