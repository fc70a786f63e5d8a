#pragma once

#include "../params/ModuleSet.h"
#include "../params/ParameterTable.h"
#include "Lcg48.h"

/** Sets the module, LFO and Mixer controls to random values: the parameters the table
    marks as randomised. Routing, modulation slots, switches, source selectors and the
    output gain are left alone. */
class Randomiser
{
public:
    Randomiser();

    void setSeed (int64_t seed) noexcept { random.setSeed (seed); }

    /** Whether randomising touches parameter i. */
    static bool isRandomised (int index) noexcept;

    /** Draws a value for every randomised parameter in ascending order and hands it to
        set (index, normalisedValue), except for the parameters of the kept modules.

        Their draws are still made, and thrown away, so that the other modules get the
        values they would get with nothing kept: a seed gives the same patch whatever the
        user keeps. */
    template <typename Setter>
    void run (Setter&& set, ModuleSet kept = {}) noexcept
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            if (! isRandomised (i))
                continue;

            float x = random.nextFloat();

            // S&H sits alone at the top of the wave range; this gives it a fair share.
            if (ParameterTable::spec (i).kind == ParameterKind::wave && x > 0.8f && random.nextFloat() > 0.5f)
                x = 1.0f;

            if (! kept.contains (ParameterTable::spec (i).moduleId))
                set (i, x);
        }
    }

private:
    Lcg48 random;
};
