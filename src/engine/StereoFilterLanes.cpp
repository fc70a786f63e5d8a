/*
 * load() copies the two filters' state into the double lanes, with channel 0 low and channel 1
 * high, and then the coefficients. store() copies each lane back into its filter. Without SSE2,
 * both only keep the filter pointers, because process() then calls the filters directly.
 */
#include "StereoFilterLanes.h"

void StereoFilterLanes::load (MorphFilter& left, MorphFilter& right) noexcept
{
    filters[0] = &left;
    filters[1] = &right;
#if MORVANTA_SIMD_LANES
    lanes.lowpass = Simd::pair (left.lowpass, right.lowpass);
    lanes.highpass = Simd::pair (left.highpass, right.highpass);
    lanes.bandpass = Simd::pair (left.bandpass, right.bandpass);
    lanes.notch = Simd::pair (left.notch, right.notch);
    lanes.saturated = Simd::pair (left.saturated, right.saturated);
    loadCoefficients();
#endif
}

void StereoFilterLanes::store() noexcept
{
#if MORVANTA_SIMD_LANES
    using Simd::lane;

    for (int c = 0; c < 2; ++c)
    {
        auto& f = *filters[c];
        f.lowpass = lane (lanes.lowpass, c);
        f.highpass = lane (lanes.highpass, c);
        f.bandpass = lane (lanes.bandpass, c);
        f.notch = lane (lanes.notch, c);
        f.saturated = lane (lanes.saturated, c);
    }
#endif
}
