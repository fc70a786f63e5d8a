#pragma once

#include <string>

/** Reads a value a person typed for a parameter into the normalised value it stands for.
    It is the one reading of typed values: the editor's value field, a host's text field,
    preset descriptions and the renderer's settings all go through it, so a text means the
    same wherever it is typed.

    - A number in the parameter's units, with or without its unit, in any case and with or
      without a space ("2000", "2000hz", "-6 dB", "50 %"). Frequencies also take kHz ("2 kHz",
      "2k", "2.5 K"), milliseconds also seconds ("0.25 s"). The number is read exactly: a
      whole number without a decimal point or exponent of a stepped parameter gives the
      value an editor control writes for it; any other number gives the nearest
      normalised value, which the engine then truncates to a whole number where it needs
      one.
    - A list parameter (a source, a wave, a synced rate, a switch) also takes the value text
      of one of its items in any case ("Crusher 1", "sin", "1/16", "on").
    - A Buffer size also takes a note length, a synced rate's value text ("1/8", "1/4D",
      "1 bar"), at the tempo given: halved until it fits, as the size knob's tempo menu
      does.

    Anything else gives no value, a refusal and a short reason fit for a small text field. */
class ParameterTextReader
{
public:
    /** Why a text gives no value. */
    enum class Refusal
    {
        none,
        noSuchParameter,
        empty,
        notANumber,
        wrongUnit,
        outOfRange,
        notAnItem,
        noTempo
    };

    struct Result
    {
        float normalised = 0.0f;
        double real = 0.0; // the value in units that was read (an item's whole number)
        Refusal refusal = Refusal::none;
        std::string error; // the reason, in a few words; empty when the text was read

        bool ok() const { return refusal == Refusal::none; }
    };

    /** The tempo the command-line tools assume unless told otherwise, in beats per minute. */
    static constexpr float defaultTempo = 120.0f;

    /** Reads text for the parameter; tempo (beats per minute) turns note lengths into
        milliseconds, and one not above 0 refuses them. */
    static Result read (int parameterIndex, const std::string& text, float tempo);

    /** The parameter's range in its units: "20 to 11000 Hz", "1 to 128", "0 to 17". */
    static std::string rangeText (int parameterIndex);
};
