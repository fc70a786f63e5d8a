/*
 * For each used channel, blends the dry input line with the wet input the stretch plan chooses,
 * scales the wet by the input level and the blend by the stage's gain, and writes into the host's
 * channel at hostPosition. If the plan has Dry/Wet values ahead for the run, the per-sample kernel
 * runs; otherwise the block's normalised Dry/Wet is used. Each kernel does four samples at a time
 * when SIMD lanes are built in, then the rest one at a time, and passes every result through
 * finiteOrZero.
 */
#include "Output.h"
#include "ChunkKernels.h"
#include "ModuleBank.h"
#include "SimdLanes.h"
#include <cmath>

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

#if MORVANTA_SIMD_LANES
using namespace Simd;
#endif

void Output::run (int i0, int num) noexcept
{
    const float level = modules.settings.normalised (Dry_Wet_InputLevel);
    const float dryWet = modules.settings.normalised (Dry_Wet);
    // Scratch space that valuesAhead may fill. A null percent means Dry/Wet holds still for this
    // run.
    float percentAhead[chunkSize];
    const float* percent = nullptr;

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* dry = lines.line (c, Src_Input);
        const float* src = stretch.input (StretchPlanner::wetIn)[(size_t) c];
        float* result = lines.host[c] + lines.hostPosition;

        // Channel 1 keeps channel 0's values when both read the same line.
        if (c == 0 || ! stretch.sameOnBothChannels (ModulationMatrix::dryWet))
            percent = stretch.valuesAhead (ModulationMatrix::dryWet, c, i0, num, percentAhead);

        if (percent != nullptr)
            runVarying (dry + i0, src + i0, level, percent, modules.output.getGain(), result + i0, num);
        else
            runFixed (dry + i0, src + i0, level, dryWet, modules.output.getGain(), result + i0, num);
    }
}

void Output::Stage::setGainDb (float db) noexcept
{
    // The gain only changes with the parameter, so it is worked out once per block; the
    // value is the same as computing it every sample.
    gain = db <= -100.0f ? 0.0f : std::pow (10.0f, db * 0.05f);
}

void Output::runFixed (const float* dry, const float* src, float level, float dryWet, float gain, float* out, int num) noexcept
{
    // With dryWet 0.25, the dry input is weighted 0.75 and the wet input 0.25.
    const float keep = 1.0f - dryWet;
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 level4 = splat (level), keep4 = splat (keep), dryWet4 = splat (dryWet), gain4 = splat (gain);

    // For num 10, this loop covers samples 0 to 7 and the scalar loop below covers 8 and 9.
    for (; i + 4 <= num; i += 4)
    {
        const Float4 wet = load (src + i) * level4;
        store (out + i, finiteOrZero (gain4 * (keep4 * load (dry + i) + dryWet4 * wet)));
    }
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero (gain * (keep * dry[i] + dryWet * (src[i] * level)));
}

void Output::runVarying (const float* dry, const float* src, float level, const float* percent, float gain, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 level4 = splat (level), gain4 = splat (gain), one = splat (1.0f), hundredth = splat (0.01f);

    for (; i + 4 <= num; i += 4)
    {
        const Float4 dryWet = load (percent + i) * hundredth;
        const Float4 wet = load (src + i) * level4;
        store (out + i, finiteOrZero (gain4 * ((one - dryWet) * load (dry + i) + dryWet * wet)));
    }
#endif
    for (; i < num; ++i)
    {
        // A percent from 0 to 100 maps to 0 to 1. For example, 40 weights the wet input 0.4 and
        // the dry input 0.6.
        const float dryWet = percent[i] * 0.01f;
        out[i] = finiteOrZero (gain * ((1.0f - dryWet) * dry[i] + dryWet * (src[i] * level)));
    }
}
