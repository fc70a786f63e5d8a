#pragma once

#include "params/ParameterTextReader.h"
#include <string>

/** Turns a parameter name and a value typed by a person into the parameter's normalised
    value, as the editor reads what is typed into its value field (ParameterTextReader), and
    a normalised value back into such a text.

    A number is read exactly and gives the nearest normalised value. A value text, or a
    whole number without a decimal point, of a stepped parameter gives the value an editor
    control sets for it: the first normalised value the engine reads as that whole number.
    So "3" and "3.0" may differ by an ulp: the first is the knob's 3, the second exactly 3. */
struct ParameterValue
{
    /** The option of both tools that lists every parameter's name, range and texts. */
    static constexpr const char* listingOption = "--list-parameters";

    int index = -1;
    float normalised = 0.0f;
    std::string error; // empty when resolved; otherwise why not, naming the parameter

    bool ok() const { return error.empty(); }

    /** Reads valueText for the named parameter; a note length for a Buffer size is taken
        at tempo (beats per minute). */
    static ParameterValue resolve (const std::string& name, const std::string& valueText, float tempo = ParameterTextReader::defaultTempo);

    /** The text resolve reads back as exactly this normalised value: the value text for a
        stepped parameter at a value an editor control sets, otherwise the shortest number
        in units (followed by the unit, if it has one) that gives the value bit for bit. */
    static std::string describe (int index, float normalised);
};
