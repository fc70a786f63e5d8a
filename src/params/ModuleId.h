#pragma once

/** The plug-in's modules, one per panel of the controls view, in the order their controls
    come in the parameter table. The table gives each module's name and each parameter's
    module. */
enum class ModuleId : int
{
    buffer1,
    buffer2,
    filter1,
    filter2,
    crusher1,
    crusher2,
    output,
    lfo1,
    lfo2,
    lfo3,
    lfo4,
    mixer1,
    mixer2,
    mixer3,
    mixer4,
    multiplier1,
    multiplier2
};

constexpr int numModules = 17;

/** The module `offset` places after `first`: the second Buffer is nthModule (buffer1, 1). */
constexpr ModuleId nthModule (ModuleId first, int offset) { return ModuleId (static_cast<int> (first) + offset); }

constexpr bool isValidModule (ModuleId module) { return static_cast<int> (module) >= 0 && static_cast<int> (module) < numModules; }
