#pragma once

#include "BitQuantiser.h"
#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "RateReducer.h"
#include "SignalSlots.h"

/** A Crusher with a source on every channel of a cycle, stepped sample by sample.
    CrusherRunner fills it in once per run, so that a step does not look its settings and
    lines up again. */
struct CrusherRun
{
    static constexpr int numChannels = SignalSlots::numChannels;

    BitQuantiser* quantisers[numChannels] {};
    RateReducer* holds[numChannels] {};
    const float* src[numChannels] {};
    float* out[numChannels] {};
    int numUsed = 0;
    float level = 0.0f, offset = 0.0f, amount = 0.0f;
    ModulationRoute bits, rate, mix;
    bool bitsMove = false, rateMoves = false, mixMoves = false;

    /** Sample i: the modulated settings, then one step of each channel (both stages pass
        the value unchanged when open). Inline: the engine's loops call it for every sample. */
    void step (int i) noexcept
    {
        for (int c = 0; c < numUsed; ++c)
        {
            float mixAmount = amount;

            if (bitsMove)
                quantisers[c]->setLevels ((int) bits.at (c, i));
            if (rateMoves)
                holds[c]->setRate ((int) rate.at (c, i));
            if (mixMoves)
                mixAmount = mix.at (c, i) * 0.01f;

            const float in = src[c][i] * level;
            float y = quantisers[c]->process (in) + offset;
            y = holds[c]->process (y) - offset;

            // Quantising maps silence to a quarter step below zero; silence stays silence.
            if (in == 0.0f)
                y = 0.0f;

            out[c][i] = ChunkKernels::finiteOrZero ((1.0f - mixAmount) * in + mixAmount * y);
        }
    }
};
