#pragma once

#include "ModulationMatrix.h"
#include "SignalSlots.h"
#include <array>

/** An active modulation of a stretch: where its source is and how it sweeps. */
struct ModulationRoute
{
    std::array<const float*, SignalSlots::numChannels> line {};
    ModulationMatrix::Sweep sweep;

    float at (int c, int i) const noexcept { return sweep.at (line[(size_t) c][i]); }
    /** out[j] = at (c, i0 + j) for num samples. */
    void values (int c, int i0, int num, float* out) const noexcept
    {
        // Sample-by-sample groups ask for one value at a time.
        if (num == 1)
            out[0] = at (c, i0);
        else
            sweep.apply (line[(size_t) c] + i0, out, num);
    }
};
