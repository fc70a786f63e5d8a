#pragma once

#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "ModuleRunner.h"

/** The Mixers: each blends its two sources by its mix, out = (1 - mix) * a + mix * b.

    Here is all of a Mixer; it keeps no state of its own. Its runs over a chunk go through
    the blend kernels four at a time; the step of a feedback cycle (Run::step) takes the
    same operations per sample. The engine chooses which of them runs. */
class Mixer : public ModuleRunner
{
public:
    /** A Mixer on every channel of a cycle, stepped sample by sample. sampleRun() fills it
        in once per run, so that a step does not look its settings and lines up again. */
    struct Run
    {
        const float* a[numChannels] {};
        const float* b[numChannels] {};
        float* out[numChannels] {};
        int numUsed = 0;
        float amount = 0.0f;
        ModulationRoute mix;
        bool mixMoves = false;

        /** Sample i of each channel. Inline: the engine's loops call it for every sample. */
        void step (int i) noexcept
        {
            for (int c = 0; c < numUsed; ++c)
            {
                const float mixAmount = mixMoves ? mix.at (c, i) * 0.01f : amount;
                out[c][i] = ChunkKernels::finiteOrZero ((1.0f - mixAmount) * a[c][i] + mixAmount * b[c][i]);
            }
        }
    };

    using ModuleRunner::ModuleRunner;

    /** Mixer m over samples i0 to i0 + num; only the last of them when nothing reads it in
        this stretch. */
    void run (int m, int i0, int num) noexcept;
    /** Mixer m with its settings of this stretch, for a loop that steps it sample by sample. */
    Run sampleRun (int m) noexcept;
};
