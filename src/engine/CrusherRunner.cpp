#include "CrusherRunner.h"
#include "ChunkKernels.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

void CrusherRunner::run (int n, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const int bitsK = ModulationMatrix::crusherBits (n);
    const int rateK = ModulationMatrix::crusherRate (n);
    const int mixK = ModulationMatrix::crusherMix (n);
    const bool settingsStill = ! stretch.isActive (bitsK) && ! stretch.isActive (rateK) && ! stretch.isActive (mixK);
    const float level = modules.settings.normalised (crusherInputLevel (n));
    float amount = modules.settings.normalised (crusherMix (n));

    // Both stages open on every channel (the default): straight to the kernel.
    if (settingsStill && ! stretch.crusherFrozen (n) && modules.isCrusherOpen (n, 0) && (lines.numUsed < 2 || modules.isCrusherOpen (n, 1)))
    {
        for (int c = 0; c < lines.numUsed; ++c)
            ChunkKernels::crushOpen (stretch.input (StretchPlanner::crusherIn (n))[(size_t) c] + i0, level, offset, amount, lines.line (c, crusherSource (n)) + i0, num);

        return;
    }

    float bitsAhead[chunkSize], rateAhead[chunkSize], mixAhead[chunkSize];
    const float* bits = nullptr;
    const float* rates = nullptr;
    const float* mixes = nullptr;
    // Channel 1 keeps channel 0's values when every moving setting reads the same line on both.
    const bool valuesShared = stretch.sameOnBothChannels (bitsK) && stretch.sameOnBothChannels (rateK) && stretch.sameOnBothChannels (mixK);
    int valuesFor = -1; // the channel the values were worked out for

    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& quantiser = modules.quantisers[(size_t) n][(size_t) c];
        auto& hold = modules.holds[(size_t) n][(size_t) c];
        float* out = lines.line (c, crusherSource (n));
        const bool isFrozen = stretch.crusherFrozen (n);
        const float* src = isFrozen ? nullptr : stretch.input (StretchPlanner::crusherIn (n))[(size_t) c];

        // Both stages open (16 levels or more, a rate of 1): the value passes through
        // them unchanged, offset and all.
        if (settingsStill && ! isFrozen && modules.isCrusherOpen (n, c))
        {
            ChunkKernels::crushOpen (src + i0, level, offset, amount, out + i0, num);
            continue;
        }

        if (! (valuesShared && valuesFor == 0))
        {
            bits = stretch.valuesAhead (bitsK, c, i0, num, bitsAhead);
            rates = stretch.valuesAhead (rateK, c, i0, num, rateAhead);
            mixes = stretch.valuesAhead (mixK, c, i0, num, mixAhead);
            valuesFor = c;
        }

        // Sample by sample: without a source (neither stage advances, the settings still
        // follow their modulation), and for the single samples of a feedback loop, where
        // a CrusherChunk would cost more than it saves.
        if (isFrozen || num < 4)
        {
            for (int i = 0; i < num; ++i)
            {
                if (bits != nullptr)
                    quantiser.setLevels ((int) bits[i]);
                if (rates != nullptr)
                    hold.setRate ((int) rates[i]);
                if (mixes != nullptr)
                    amount = mixes[i] * 0.01f;

                if (isFrozen)
                {
                    out[i0 + i] = 0.0f;
                    continue;
                }

                const float in = src[i0 + i] * level;
                float y = quantiser.process (in) + offset;
                y = hold.process (y) - offset;

                // Quantising maps silence to a quarter step below zero; silence stays silence.
                if (in == 0.0f)
                    y = 0.0f;

                out[i0 + i] = finiteOrZero ((1.0f - amount) * in + amount * y);
            }

            continue;
        }

        const CrusherChunk chunk { src + i0, level, offset, bits, rates, mixes, out + i0, num };
        chunk.run (quantiser, hold, amount);
    }
}

CrusherRun CrusherRunner::crusherRun (int n) noexcept
{
    CrusherRun run;
    run.numUsed = lines.numUsed;
    run.level = modules.settings.normalised (crusherInputLevel (n));
    run.offset = modules.antiDenormal;
    run.amount = modules.settings.normalised (crusherMix (n));
    run.bitsMove = stretch.isActive (ModulationMatrix::crusherBits (n));
    run.rateMoves = stretch.isActive (ModulationMatrix::crusherRate (n));
    run.mixMoves = stretch.isActive (ModulationMatrix::crusherMix (n));
    run.bits = stretch.route (ModulationMatrix::crusherBits (n));
    run.rate = stretch.route (ModulationMatrix::crusherRate (n));
    run.mix = stretch.route (ModulationMatrix::crusherMix (n));

    for (int c = 0; c < numChannels; ++c)
    {
        run.quantisers[c] = &modules.quantisers[(size_t) n][(size_t) c];
        run.holds[c] = &modules.holds[(size_t) n][(size_t) c];
        run.src[c] = stretch.input (StretchPlanner::crusherIn (n))[(size_t) c];
        run.out[c] = lines.line (c, crusherSource (n));
    }

    return run;
}
