#pragma once

#include "ParameterState.h"
#include <array>
#include <juce_core/juce_core.h>

/** The parameter attributes shared by the host state and preset files: each parameter's
    normalised value under its name, its controller under its name followed by "CC", and
    the preset name.

    Reading looks the attributes up without regard to case and, like JUCE's own lookup,
    takes the first of several with the same name. */
class ParameterAttributes
{
public:
    static constexpr int numParameters = ParameterState::numParameters;

    /** Indexes the attributes of an element in one pass. */
    explicit ParameterAttributes (const juce::XmlElement& element);

    const juce::String* getValueText (int index) const { return values[(size_t) index]; }
    const juce::String* getPresetName() const { return presetName; }

    /** Every value (marked missing where there is no attribute), every controller (-1
        where there is none) and the preset name (a single space when there is none). */
    void readInto (ParameterState& state) const;
    /** The stored preset name, or a single space when there is none. */
    juce::String getPresetNameOrSpace() const;

    //==============================================================================
    /** Appends "PresetName" and, for each parameter, its value and (optionally) its
        controller attribute, in index order. */
    static void write (juce::XmlElement& element, const ParameterState& state, bool withControllers);

    /** The value as "%.9g" in the C locale: nine significant digits, enough to give back
        every single-precision value exactly. */
    static juce::String formatValue (double value);
    /** The number at the start of the text, 0.0 when there is none; read as JUCE reads it,
        safe from any exponent (see UntrustedNumber). */
    static double parseValue (const juce::String& text);
    /** The leading decimal integer, 0 when there is none; saturates instead of overflowing. */
    static int parseInteger (const juce::String& text);

private:
    std::array<const juce::String*, numParameters> values {};
    std::array<const juce::String*, numParameters> controllers {};
    const juce::String* presetName = nullptr;
};
