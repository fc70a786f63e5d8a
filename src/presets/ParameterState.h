#pragma once

#include "../params/ParameterTable.h"
#include <array>
#include <string>

/** What the host state and preset files carry, as plain values: the preset name and each
    parameter's normalised value and controller binding, in index order.

    Reading leaves a value the document lacks marked as missing; whoever applies the state
    puts that parameter at its default. A missing controller reads as -1 (none), a missing
    name as a single space. */
struct ParameterState
{
    static constexpr int numParameters = ParameterTable::numParameters;

    std::string presetName; // UTF-8
    std::array<float, numParameters> values {};
    std::array<bool, numParameters> hasValue {};
    std::array<int, numParameters> controllers {};
    bool beatLock = false; // the Beat Lock option: written only when on, off when missing
};

/** Every parameter's controller number (-1 for none), in index order. */
using ControllerNumbers = std::array<int, ParameterTable::numParameters>;
