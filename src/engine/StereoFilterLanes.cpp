#include "StereoFilterLanes.h"

void StereoFilterLanes::load (MorphFilter& left, MorphFilter& right) noexcept
{
    filters[0] = &left;
    filters[1] = &right;
#if defined(__SSE2__)
    lanes.lowpass = _mm_set_pd (right.lowpass, left.lowpass);
    lanes.highpass = _mm_set_pd (right.highpass, left.highpass);
    lanes.bandpass = _mm_set_pd (right.bandpass, left.bandpass);
    lanes.notch = _mm_set_pd (right.notch, left.notch);
    lanes.saturated = _mm_set_pd (right.saturated, left.saturated);
    loadCoefficients();
#endif
}

void StereoFilterLanes::store() noexcept
{
#if defined(__SSE2__)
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
