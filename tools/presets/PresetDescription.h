#pragma once

#include "params/ParameterTextReader.h"
#include <string>
#include <vector>

/** A preset as a person writes it: a name and NAME = VALUE lines in the parameters' own
    units or value texts; every parameter not named keeps its default.

        # comment
        name: Reverse Repeats
        Buffer1_Ratio = -1
        Mixer1_SourceA = Buffer 1
        LFO1_Wave = 2.5      # SawD

    A '#' starts a comment, at the start of a line or after a value.
*/
struct PresetDescription
{
    std::string name;
    std::vector<float> normalisedValues; // all parameters, in index order

    /** A preset at its defaults, named "Init" as a new instance is. */
    PresetDescription();

    /** Reads a description; on failure returns false and sets error to
        "line N: what is wrong". A parameter set on two lines is refused, naming both;
        a UTF-8 byte-order mark before the first line is skipped. A note length given for a
        Buffer size is taken at tempo (beats per minute). */
    static bool parse (const std::string& text, PresetDescription& result, std::string& error, float tempo = ParameterTextReader::defaultTempo);

    /** The description parse reads back as exactly this preset: the name line, then one
        line for each parameter away from its default, in index order. Stepped values that
        are not the ones an editor control sets are written as numbers, with their value
        text in a comment. */
    std::string toText() const;

    /** Why a description cannot carry this name, or empty when it can: a name is not
        empty, has no control characters, slashes or backslashes (it names the file) and
        does not start or end with a space. */
    static std::string problemWithName (const std::string& name);

    /** The preset file's text: XML declaration, a line holding one space, the root element
        on one line with the name and every value ("%.9g", C locale). */
    std::string toPresetFile() const;

    /** Every parameter's normalised default, in index order. */
    static const std::vector<float>& defaultValues();
};
