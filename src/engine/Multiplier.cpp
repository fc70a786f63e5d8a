/*
 * Runs Multiplier m over a run of the chunk, writing on each used channel the product of the two
 * inputs the stretch plan gives it into its own line. sampleRun() gathers the same lines into a
 * Run, so that a loop can step the Multiplier sample by sample.
 */
#include "Multiplier.h"
#include "ModuleBank.h"
#include <algorithm>

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

void Multiplier::run (int m, int i0, int num) noexcept
{
    // If nothing reads it in this stretch, it computes only the stretch's last sample, and only
    // when this run ends the stretch.
    if (num > 0 && ! stretch.isHeard (multiplierSource (m)))
    {
        if (lines.lastOfStretch)
            sampleRun (m).step (i0 + num - 1);

        return;
    }

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* a = stretch.input (StretchPlanner::multiplierAIn (m))[(size_t) c];
        const float* b = stretch.input (StretchPlanner::multiplierBIn (m))[(size_t) c];
        float* out = lines.line (c, multiplierSource (m));

        // When both inputs are the Src_None line, the output is filled with zeros instead of
        // multiplying.
        if (a == lines.line (c, Src_None) && b == a)
            std::fill (out + i0, out + i0 + num, 0.0f);
        else
            for (int i = i0; i < i0 + num; ++i)
                out[i] = finiteOrZero (b[i] * a[i]);
    }
}

Multiplier::Run Multiplier::sampleRun (int m) noexcept
{
    Run run;
    run.numUsed = lines.numUsed;

    // The Run takes every channel's pointers, but step() only uses the first numUsed.
    for (int c = 0; c < numChannels; ++c)
    {
        run.a[c] = stretch.input (StretchPlanner::multiplierAIn (m))[(size_t) c];
        run.b[c] = stretch.input (StretchPlanner::multiplierBIn (m))[(size_t) c];
        run.out[c] = lines.line (c, multiplierSource (m));
    }

    return run;
}
