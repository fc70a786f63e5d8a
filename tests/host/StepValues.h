#pragma once

#include <string>
#include <vector>

/** One step of a stepped parameter and the smallest normalised value that selects it:
    the value nearest the step's lower boundary, where a host's rounding bites. */
struct StepValue
{
    int index;
    std::string name;
    int step;
    float value;
};

/** Every step of every stepped parameter, in index order, then step order. */
std::vector<StepValue> everyStepValue();

/** Every step value in rounds that a host can set at once: round r holds the r-th step
    of every parameter that has that many. */
std::vector<std::vector<StepValue>> stepRounds();

/** The step a normalised value selects for the parameter: its real value truncated. */
int stepSelectedBy (int index, float normalised);

/** A fresh parameter's normalised default. */
float defaultValueOf (int index);

/** The value as a host stores it with six significant digits ("%.6g") and reads it back. */
float throughSixDigits (float value);
