#pragma once

#include "ChunkKernels.h"
#include "ModuleRunner.h"

/** The Multipliers: each gives the product of its two sources, out = b * a.

    Here is all of a Multiplier; it keeps no state of its own. Its runs over a chunk and
    the step of a feedback cycle (Run::step) take the same operations per sample. The
    engine chooses which of them runs. */
class Multiplier : public ModuleRunner
{
public:
    /** A Multiplier on every channel of a cycle, stepped sample by sample. sampleRun()
        fills it in once per run, so that a step does not look its lines up again. */
    struct Run
    {
        const float* a[numChannels] {};
        const float* b[numChannels] {};
        float* out[numChannels] {};
        int numUsed = 0;

        /** Sample i of each channel. Inline: the engine's loops call it for every sample. */
        void step (int i) noexcept
        {
            for (int c = 0; c < numUsed; ++c)
                out[c][i] = ChunkKernels::finiteOrZero (b[c][i] * a[c][i]);
        }
    };

    using ModuleRunner::ModuleRunner;

    /** Multiplier m over samples i0 to i0 + num; only the last of them when nothing reads
        it in this stretch. */
    void run (int m, int i0, int num) noexcept;
    /** Multiplier m with its lines of this stretch, for a loop that steps it sample by
        sample. */
    Run sampleRun (int m) noexcept;
};
