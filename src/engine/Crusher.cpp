/*
 * Runs each Crusher over a chunk by choosing among three paths that give the same per-sample
 * results. The open kernel runs when no setting moves and both stages pass values through. A
 * per-sample loop handles frozen or very short runs, and runChunk handles the rest. sampleRun
 * packs the same settings and per-channel state for a sample-by-sample step. tailInOnePass and
 * runTail fuse both Crushers, Mixer 1 and the output stage when nothing they read moves. Quantiser
 * and Hold state lives in the module bank per Crusher and channel.
 */
#include "Crusher.h"
#include "FloatBits.h"
#include "ModuleBank.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

void Crusher::run (int n, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const int bitsK = ModulationMatrix::crusherBits (n);
    const int rateK = ModulationMatrix::crusherRate (n);
    const int mixK = ModulationMatrix::crusherMix (n);
    // settingsStill is true only when none of bits, rate or mix is modulated in this stretch. Only
    // then are the level count and hold period fixed over the run, so isOpen holds for every
    // sample.
    const bool settingsStill = ! stretch.isActive (bitsK) && ! stretch.isActive (rateK) && ! stretch.isActive (mixK);
    const float level = modules.settings.normalised (crusherInputLevel (n));
    // amount starts as the still, normalised mix; in the per-sample loop a moving mix replaces it
    // with its percent times 0.01.
    float amount = modules.settings.normalised (crusherMix (n));

    // Both stages open on every channel (the default): straight to the kernel.
    if (settingsStill && ! stretch.crusherFrozen (n) && isOpen (n, 0) && (lines.numUsed < 2 || isOpen (n, 1)))
    {
        for (int c = 0; c < lines.numUsed; ++c)
            crushOpen (stretch.input (StretchPlanner::crusherIn (n))[(size_t) c] + i0, level, offset, amount, lines.line (c, crusherSource (n)) + i0, num);

        return;
    }

    // Buffers for valuesAhead. Per the Chunk contract, a null result means that setting does not
    // move, and the stage keeps its current setting.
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
        if (settingsStill && ! isFrozen && isOpen (n, c))
        {
            crushOpen (src + i0, level, offset, amount, out + i0, num);
            continue;
        }

        // With shared values, channel 1 reuses the arrays worked out for channel 0 and skips three
        // valuesAhead calls. If channel 0 took the open path instead, valuesFor is still -1 and
        // channel 1 works them out itself.
        if (! (valuesShared && valuesFor == 0))
        {
            bits = stretch.valuesAhead (bitsK, c, i0, num, bitsAhead);
            rates = stretch.valuesAhead (rateK, c, i0, num, rateAhead);
            mixes = stretch.valuesAhead (mixK, c, i0, num, mixAhead);
            valuesFor = c;
        }

        // Sample by sample: without a source (neither stage advances, the settings still
        // follow their modulation), and for the single samples of a feedback loop, where
        // a Chunk would cost more than it saves.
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
                    // Frozen: the line gets silence, and neither the quantiser nor the hold is
                    // stepped, so the hold's counter does not advance.
                    out[i0 + i] = 0.0f;
                    continue;
                }

                const float in = src[i0 + i] * level;
                // The offset goes on after quantising and before the hold, then comes off after
                // it, in the same order as Run::step.
                float y = quantiser.process (in) + offset;
                y = hold.process (y) - offset;

                // Quantising maps silence to a quarter step below zero; silence stays silence.
                if (in == 0.0f)
                    y = 0.0f;

                out[i0 + i] = finiteOrZero ((1.0f - amount) * in + amount * y);
            }

            continue;
        }

        // Four or more samples with a source take the chunk path: the quantiser kernels first,
        // then the hold.
        runChunk ({ src + i0, level, offset, bits, rates, mixes, out + i0, num }, quantiser, hold, amount);
    }
}

Crusher::Run Crusher::sampleRun (int n) noexcept
{
    Run run;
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

    // Pointers are filled for all numChannels, not just numUsed, so step can index any channel it
    // is given.
    for (int c = 0; c < numChannels; ++c)
    {
        run.quantisers[c] = &modules.quantisers[(size_t) n][(size_t) c];
        run.holds[c] = &modules.holds[(size_t) n][(size_t) c];
        run.src[c] = stretch.input (StretchPlanner::crusherIn (n))[(size_t) c];
        run.out[c] = lines.line (c, crusherSource (n));
    }

    return run;
}

void Crusher::runChunk (const Chunk& chunk, Quantiser& quantiser, Hold& hold, float amount) noexcept
{
    const auto [src, level, offset, bits, rate, mix, out, num] = chunk;
    float in[chunkSize], y[chunkSize];

    // in keeps the scaled input, which is both the dry side of the blend and the silence test
    // below.
    for (int i = 0; i < num; ++i)
        in[i] = src[i] * level;

    if (bits != nullptr)
    {
        quantiseVarying (in, bits, offset, y, num);
        // The kernel leaves the quantiser untouched, so its count is set to the last sample's, as
        // a per-sample run would leave it.
        quantiser.setLevels ((int) bits[num - 1]);
    }
    else if (quantiser.getLevels() < 16)
    {
        // A still count from 1 to 15 goes through the fixed kernel.
        quantiseFixed (in, quantiser.getLevels(), offset, y, num);
    }
    else
    {
        // 16 levels or more: the quantiser passes the value, so only the offset is added.
        for (int i = 0; i < num; ++i)
            y[i] = in[i] + offset;
    }

    // The hold's counter carries state from sample to sample, so it is stepped one sample at a
    // time whenever a rate moves or its period is nonzero.
    if (rate != nullptr || hold.getPeriod() != 0)
    {
        for (int i = 0; i < num; ++i)
        {
            if (rate != nullptr)
                hold.setRate ((int) rate[i]);

            y[i] = hold.process (y[i]) - offset;
        }
    }
    else
    {
        // A period of 0 returns its input unchanged, so only the offset comes off.
        for (int i = 0; i < num; ++i)
            y[i] -= offset;
    }

    // Quantising maps silence to a quarter step below zero; silence stays silence.
    for (int i = 0; i < num; ++i)
        y[i] = in[i] == 0.0f ? 0.0f : y[i];

    // A moving mix is in percent; blendVarying scales it by 0.01 per sample, as the per-sample
    // loop does.
    if (mix != nullptr)
        ChunkKernels::blendVarying (in, y, mix, out, num);
    else
        ChunkKernels::blend (in, y, amount, out, num);
}

bool Crusher::tailInOnePass() const noexcept
{
    const auto& plan = stretch.getPlan();

    // Any group of the plan marked perSample rules out the fused pass, which works on whole
    // chunks.
    for (int g = 0; g < plan.getNumGroups(); ++g)
        if (plan.getGroup (g).perSample)
            return false;

    // runTail reads Mixer 1's mix and Dry/Wet once, so neither may move.
    if (! plainInTail (0) || ! plainInTail (1) || stretch.isActive (ModulationMatrix::mixerMix (0)) || stretch.isActive (ModulationMatrix::dryWet))
        return false;

    // The fused pass writes the Crusher lines and Mixer 1's line itself. So on each channel, Mixer
    // 1's inputs must be exactly the two Crusher lines and the output stage's wet input must be
    // Mixer 1's line; any other routing returns false.
    for (int c = 0; c < lines.numUsed; ++c)
        if (stretch.input (StretchPlanner::mixerAIn (0))[(size_t) c] != lines.line (c, Src_Crusher1)
            || stretch.input (StretchPlanner::mixerBIn (0))[(size_t) c] != lines.line (c, Src_Crusher2)
            || stretch.input (StretchPlanner::wetIn)[(size_t) c] != lines.line (c, Src_Mixer1))
            return false;

    return true;
}

bool Crusher::plainInTail (int n) const noexcept
{
    if (stretch.crusherFrozen (n) || stretch.isActive (ModulationMatrix::crusherBits (n)) || stretch.isActive (ModulationMatrix::crusherRate (n))
        || stretch.isActive (ModulationMatrix::crusherMix (n)))
        return false;

    // A mix of +0 exactly (not -0): the open Crusher gives its input plus 0.
    if (bitsOf (modules.settings.normalised (crusherMix (n))) != 0)
        return false;

    for (int c = 0; c < lines.numUsed; ++c)
        if (! isOpen (n, c))
            return false;

    return true;
}

void Crusher::runTail (int num) noexcept
{
    // Every setting is read once for the whole run; tailInOnePass has already shown that none of
    // them is modulated.
    Tail tail {};
    tail.crushLevel[0] = modules.settings.normalised (crusherInputLevel (0));
    tail.crushLevel[1] = modules.settings.normalised (crusherInputLevel (1));
    tail.mixAmount = modules.settings.normalised (mixerMix (0));
    tail.level = modules.settings.normalised (Dry_Wet_InputLevel);
    tail.dryWet = modules.settings.normalised (Dry_Wet);
    tail.gain = modules.output.getGain();

    for (int c = 0; c < lines.numUsed; ++c)
    {
        tail.src[0] = stretch.input (StretchPlanner::crusherIn (0))[(size_t) c];
        tail.src[1] = stretch.input (StretchPlanner::crusherIn (1))[(size_t) c];
        tail.crushed[0] = lines.line (c, Src_Crusher1);
        tail.crushed[1] = lines.line (c, Src_Crusher2);
        tail.mixed = lines.line (c, Src_Mixer1);
        tail.dry = lines.line (c, Src_Input);
        // out points into the host channel at the chunk's position, so the output stage writes
        // straight into the host buffer.
        tail.out = lines.host[c] + lines.hostPosition;
        crushMixOutput (tail, num);
    }
}

bool Crusher::isOpen (int n, int c) const noexcept
{
    // Open needs 16 levels or more and a hold period of 0, which setRate gives for a rate of 1
    // (period = n - 1).
    return modules.quantisers[(size_t) n][(size_t) c].getLevels() >= 16 && modules.holds[(size_t) n][(size_t) c].getPeriod() == 0;
}
