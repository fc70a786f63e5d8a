/*
 * Crushes one channel's run. The source is scaled by level and quantised, with per-sample or fixed
 * level counts, then held with the offset added around the hold. Silence is forced back to zero,
 * and the result is blended with the scaled input by a per-sample or still mix.
 */
#include "CrusherChunk.h"
#include "ChunkKernels.h"

void CrusherChunk::run (BitQuantiser& quantiser, RateReducer& hold, float amount) const noexcept
{
    float in[maxSamples], y[maxSamples];

    for (int i = 0; i < num; ++i)
        in[i] = src[i] * level;

    if (bits != nullptr)
    {
        ChunkKernels::quantiseVarying (in, bits, offset, y, num);
        // Leaves the quantiser at the last sample's level count, as a sample-by-sample loop would.
        quantiser.setLevels ((int) bits[num - 1]);
    }
    else if (quantiser.getLevels() < 16)
    {
        ChunkKernels::quantiseFixed (in, quantiser.getLevels(), offset, y, num);
    }
    else
    {
        for (int i = 0; i < num; ++i)
            y[i] = in[i] + offset;
    }

    // The hold runs sample by sample only when its rate is modulated or its period is non-zero;
    // otherwise only the offset is taken off.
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
        for (int i = 0; i < num; ++i)
            y[i] -= offset;
    }

    // Quantising maps silence to a quarter step below zero; silence stays silence.
    for (int i = 0; i < num; ++i)
        y[i] = in[i] == 0.0f ? 0.0f : y[i];

    if (mix != nullptr)
        ChunkKernels::blendVarying (in, y, mix, out, num);
    else
        ChunkKernels::blend (in, y, amount, out, num);
}
