#pragma once

#include "ChunkKernels.h"
#include "LoopBuffer.h"
#include "ModulationRoute.h"
#include "SignalSlots.h"

/** A Buffer on every channel of a cycle, stepped sample by sample. BufferRunner fills it
    in once per run, so that a step does not look its settings and lines up again. */
struct BufferRun
{
    static constexpr int numChannels = SignalSlots::numChannels;

    LoopBuffer* buffers[numChannels] {};
    const float* src[numChannels] {};
    float* out[numChannels] {};
    int numUsed = 0;
    float level = 0.0f, offset = 0.0f;
    ModulationRoute size, repeats, ratio;
    bool sizeMoves = false, repeatsMoves = false, ratioMoves = false;

    /** Sample i: the modulated settings, then one step of each channel. Inline: the
        engine's loops call it for every sample. */
    void step (int i) noexcept
    {
        for (int c = 0; c < numUsed; ++c)
        {
            auto& buffer = *buffers[c];

            if (sizeMoves)
                buffer.setLoopLengthMs (size.at (c, i));
            if (repeatsMoves)
                buffer.setRepeats ((int) repeats.at (c, i));
            if (ratioMoves)
                buffer.setRatio (ratio.at (c, i));

            out[c][i] = ChunkKernels::finiteOrZero (buffer.process (src[c][i] * level + offset) - offset);
        }
    }
};
