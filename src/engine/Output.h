#pragma once

#include "ModuleRunner.h"

/** The output stage, the last step of every sample: it blends the wet source with the dry
    input and applies the global gain, into the host's channels.

    Here is all of it: its state (Stage, the gain, which the module bank keeps) with its
    per-sample step, and its run over a chunk through kernels that take the same
    operations four at a time. The engine chooses which runs. */
class Output : public ModuleRunner
{
public:
    /** The gain, and the blend of one sample. */
    class Stage
    {
    public:
        /** Gain in dB; -100 dB or less is silence. */
        void setGainDb (float db) noexcept;
        float getGain() const noexcept { return gain; }

        /** dryWet is the normalised blend (0 dry, 1 wet). */
        float process (float dry, float wet, float dryWet, float& mixed) const noexcept
        {
            mixed = (1.0f - dryWet) * dry + dryWet * wet;
            return gain * mixed;
        }

    private:
        float gain = 1.0f;
    };

    using ModuleRunner::ModuleRunner;

    /** Samples i0 to i0 + num of the chunk. */
    void run (int i0, int num) noexcept;

private:
    /** A still Dry/Wet: out[i] = finiteOrZero (gain * ((1 - dryWet) * dry[i] + dryWet * src[i] * level)). */
    static void runFixed (const float* dry, const float* src, float level, float dryWet, float gain, float* out, int num) noexcept;
    /** A Dry/Wet that moves: the same with dryWet = percent[i] * 0.01. */
    static void runVarying (const float* dry, const float* src, float level, const float* percent, float gain, float* out, int num) noexcept;
};
