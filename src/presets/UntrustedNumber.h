#pragma once

#include <juce_core/juce_core.h>

/** Reads the number at the start of a text from outside (a host's state, a preset file)
    exactly as juce::String::getDoubleValue reads it, but safely.

    JUCE's reader gathers an exponent's digits in an int, so an exponent of ten digits or
    more ("0.1581e3880000000000000000002") overflows it: undefined behaviour on text anyone
    can write. Here JUCE's reader only ever sees the number's own characters (sign, digits,
    point, exponent; or the three letters of "nan" and "inf"), with an exponent too large
    for any double replaced by a smaller one that lies just as far out of range. So a huge
    exponent gives what arithmetic says, infinity or zero (an infinite zero, "0e999", is
    infinity as JUCE reads "0e400"), and every text JUCE reads without overflowing reads
    bit for bit as it did. A text that is no number reads as 0.0. */
class UntrustedNumber
{
public:
    static double read (const juce::String& text);

    /** The text JUCE's reader is given: the number at the start of the text without the
        whitespace before it or what follows it, its exponent limited as described above. */
    static juce::String boundedForm (const juce::String& text);

    /** Digits JUCE's reader keeps; those after them in the integer part add to the exponent. */
    static constexpr int maxSignificantDigits = 18;
};
