#pragma once

#include "BitQuantiser.h"
#include "RateReducer.h"

/** One channel of a Crusher over a run of samples that has a source. The quantiser keeps
    no state, so the run goes through it four at a time; only the hold runs sample by
    sample, and only when it holds. Each sample gets the same operations in the same order
    as the sample-by-sample loop, so the output is the same bits. */
struct CrusherChunk
{
    static constexpr int maxSamples = 64;

    const float* src;
    float level;
    float offset; // added before the hold and taken off after it
    const float* bits; // the modulated settings of each sample, or null when they are still
    const float* rate;
    const float* mix; // in percent
    float* out;
    int num; // from 1 to maxSamples

    /** amount: the still mix (0 to 1), used when mix is null. Leaves the quantiser and the
        hold as the run's last sample set them. */
    void run (BitQuantiser& quantiser, RateReducer& hold, float amount) const noexcept;
};
