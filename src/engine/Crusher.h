#pragma once

#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "ModuleRunner.h"
#include <cmath>

/** The Crushers: an amplitude quantiser, then a sample-and-hold, blended with the input.

    Here is all of a Crusher: the state of each channel (Quantiser and Hold, which the
    module bank keeps per Crusher and channel), its per-sample step (Run::step, for the
    cycles of a feedback loop) and its runs over a chunk, which take the same operations
    in the same order per sample four at a time where they can: both stages open, a chunk
    through the quantiser kernels with the hold after it, and the end of the default chain
    (both Crushers open, Mixer 1 and the output stage) in one pass. The engine chooses
    which of them runs. */
class Crusher : public ModuleRunner
{
public:
    /** The amplitude quantiser of one channel. The level count is used directly as the
        number of steps per unit of amplitude; 16 or more passes the signal unchanged. */
    class Quantiser
    {
    public:
        /** Counts below 1 become 1. */
        void setLevels (int n) noexcept { levels = n >= 1 ? n : 1; }
        int getLevels() const noexcept { return levels; }

        float process (float x) const noexcept { return levels >= 16 ? x : quantise (x, levels); }

        /** One sample on the grid of a level count from 1 to 15. */
        static float quantise (float x, int levelCount) noexcept
        {
            // Averaging the ceiling with the offset rounding lands on the grid of quarter steps.
            const auto s = (float) levelCount;
            const float c = s * x;
            return (std::ceil (c) / s + (std::floor (c + 0.5f) - 0.5f) / s) / 2.0f;
        }

    private:
        int levels = 16;
    };

    /** The sample-and-hold of one channel: each captured value is held for the Rate's
        number of samples; the cycle runs on across blocks. */
    class Hold
    {
    public:
        /** Rates of 0 or less keep the period. */
        void setRate (int n) noexcept
        {
            if (n > 0)
                period = n - 1;
        }

        float process (float x) noexcept
        {
            if (period == 0)
                return x;

            if (counter == 0)
                held = std::isfinite (x) ? x : 0.0f; // a non-finite value would be held for the whole period

            if (++counter > period)
                counter = 0;

            return held;
        }
        void reset() noexcept { counter = 0; }

        int getPeriod() const noexcept { return period; }

    private:
        int period = 0;
        float held = 0.0f;
        int counter = 0;
    };

    /** A Crusher with a source on every channel of a cycle, stepped sample by sample.
        sampleRun() fills it in once per run, so that a step does not look its settings and
        lines up again. */
    struct Run
    {
        Quantiser* quantisers[numChannels] {};
        Hold* holds[numChannels] {};
        const float* src[numChannels] {};
        float* out[numChannels] {};
        int numUsed = 0;
        float level = 0.0f, offset = 0.0f, amount = 0.0f;
        ModulationRoute bits, rate, mix;
        bool bitsMove = false, rateMoves = false, mixMoves = false;

        /** Sample i: the modulated settings, then one step of each channel (both stages
            pass the value unchanged when open). Inline: the engine's loops call it for
            every sample. */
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

    using ModuleRunner::ModuleRunner;

    /** Crusher n over samples i0 to i0 + num. */
    void run (int n, int i0, int num) noexcept;
    /** Crusher n, which has a source, with its settings of this stretch, for a loop that
        steps it sample by sample. */
    Run sampleRun (int n) noexcept;

    /** True when the stretch has no feedback, both Crushers are open at a still mix of +0,
        Mixer 1 blends them with a still mix and the output stage hears Mixer 1 with a still
        Dry/Wet; worked out once per stretch (nothing it looks at moves inside one). */
    bool tailInOnePass() const noexcept;
    /** Crusher 1 and 2, Mixer 1 and the output stage over the chunk's first num samples in
        one pass. Run one after the other, the four steps would load and store the same
        lines again; here each sample is loaded once and every line is still written, with
        the same operations in the same order per sample. */
    void runTail (int num) noexcept;

    /** The quantiser with a fixed level count (from 1 to 15), plus the offset:
        out[i] = Quantiser::quantise (x[i], levels) + offset. */
    static void quantiseFixed (const float* x, int levels, float offset, float* out, int num) noexcept;
    /** The quantiser with a modulated level count, as Quantiser takes it sample by sample:
        the count is the whole part of bits[i] (below 1 taken as 1, 16 or more passing x[i]
        unchanged); then the offset is added. */
    static void quantiseVarying (const float* x, const float* bits, float offset, float* out, int num) noexcept;

private:
    /** One channel's run of samples that has a source, through the quantiser four at a
        time (it keeps no state) and the hold sample by sample only when it holds. */
    struct Chunk
    {
        const float* src;
        float level;
        float offset; // added before the hold and taken off after it
        const float* bits; // the modulated settings of each sample, or null when they are still
        const float* rate;
        const float* mix; // in percent
        float* out;
        int num; // from 1 to chunkSize
    };

    /** The run of a Chunk; amount: the still mix (0 to 1), used when mix is null. Leaves the
        quantiser and the hold as the run's last sample set them. */
    static void runChunk (const Chunk& chunk, Quantiser& quantiser, Hold& hold, float amount) noexcept;

    /** Both stages open: y = (x + offset) - offset, silence stays silence, then the blend
        with the input x = src * level. */
    static void crushOpen (const float* src, float level, float offset, float amount, float* out, int num) noexcept;

    /** The lines and settings of runTail(), for one channel. */
    struct Tail
    {
        const float* src[2];
        float crushLevel[2];
        float* crushed[2];
        float mixAmount;
        float* mixed;
        const float* dry;
        float level, dryWet, gain;
        float* out;
    };
    /** crushed[k][i] = finiteOrZero (src[k][i] * crushLevel[k] + 0), mixed[i] = the blend of
        crushed[0][i] and crushed[1][i] by mixAmount, out[i] = the output stage of dry[i] and
        mixed[i]; each the same operations as crushOpen(), the Mixer's blend and the output
        stage's, with every line written. */
    static void crushMixOutput (const Tail& tail, int num) noexcept;

    /** True when Crusher n's quantiser and hold on channel c pass every value unchanged
        (16 levels or more, a rate of 1). */
    bool isOpen (int n, int c) const noexcept;
    /** Crusher n open on every channel at a still mix of +0, with a source. */
    bool plainInTail (int n) const noexcept;
};

/** The per-channel parts under their own names, as the per-sample reference model and
    the tests name them. */
using BitQuantiser = Crusher::Quantiser;
using RateReducer = Crusher::Hold;
