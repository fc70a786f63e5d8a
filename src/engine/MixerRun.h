#pragma once

#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "SignalSlots.h"

/** A Mixer or a Multiplier on every channel of a cycle, stepped sample by sample.
    MixerRunner fills it in once per run, so that a step does not look its settings and
    lines up again. */
struct MixerRun
{
    static constexpr int numChannels = SignalSlots::numChannels;

    const float* a[numChannels] {};
    const float* b[numChannels] {};
    float* out[numChannels] {};
    int numUsed = 0;
    bool multiplies = false;
    float amount = 0.0f;
    ModulationRoute mix;
    bool mixMoves = false;

    /** Sample i of each channel. Inline: the engine's loops call it for every sample. */
    void step (int i) noexcept
    {
        for (int c = 0; c < numUsed; ++c)
        {
            if (multiplies)
            {
                out[c][i] = ChunkKernels::finiteOrZero (b[c][i] * a[c][i]);
                continue;
            }

            const float mixAmount = mixMoves ? mix.at (c, i) * 0.01f : amount;
            out[c][i] = ChunkKernels::finiteOrZero ((1.0f - mixAmount) * a[c][i] + mixAmount * b[c][i]);
        }
    }
};
