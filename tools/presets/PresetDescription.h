#pragma once

#include <string>
#include <utility>
#include <vector>

/** A factory preset as a person writes it: a name and NAME = VALUE lines in the
    parameters' own units or value texts; every parameter not named keeps its default.

        # comment
        name: Reverse Repeats
        Buffer1_Ratio = -1
        Mixer1_SourceA = Buffer 1
*/
struct PresetDescription
{
    std::string name;
    std::vector<float> normalisedValues; // all parameters, in index order

    /** Reads a description; on failure returns false and sets error to
        "line N: what is wrong". */
    static bool parse (const std::string& text, PresetDescription& result, std::string& error);

    /** The preset file's text: XML declaration, a line holding one space, the root element
        on one line with the name and every value ("%.9g", C locale). */
    std::string toPresetFile() const;
};
