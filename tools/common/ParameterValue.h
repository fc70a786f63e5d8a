#pragma once

#include <string>

/** Turns a parameter name and a value typed by a person (in the parameter's units, or its
    value text such as "LFO 1" or "1/8D") into the parameter's normalised value. */
struct ParameterValue
{
    int index = -1;
    float normalised = 0.0f;
    std::string error; // empty when resolved; otherwise why not, naming the parameter

    bool ok() const { return error.empty(); }

    static ParameterValue resolve (const std::string& name, const std::string& valueText);
};
