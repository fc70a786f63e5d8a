#pragma once

#include <string>

/** Reads a value a person typed for a parameter into the normalised value an editor
    control would write for it.

    A number is taken in the parameter's units, with or without its unit ("2000",
    "2000 Hz", "-6 dB", "50 %"); frequencies also take kHz ("2 kHz", "2k") and Buffer sizes,
    kept in milliseconds, also take seconds ("0.25 s"). Units are read in any case. A
    whole-number parameter takes the nearest whole number to what was typed.
    A list parameter (a source, a wave, a synced rate, a switch) takes the value text of one
    of its items, in any case ("Crusher 1", "sin", "1/16").

    Anything else gives no value and a short reason fit for a small text field. */
class ParameterTextReader
{
public:
    struct Result
    {
        float normalised = 0.0f;
        std::string error; // empty when the text was read

        bool ok() const { return error.empty(); }
    };

    static Result read (int parameterIndex, const std::string& text);
};
