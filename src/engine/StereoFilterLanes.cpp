#include "StereoFilterLanes.h"

void StereoFilterLanes::load (MorphFilter& left, MorphFilter& right) noexcept
{
    filters[0] = &left;
    filters[1] = &right;
#if defined(__SSE2__)
    lowpass = _mm_set_pd (right.lowpass, left.lowpass);
    highpass = _mm_set_pd (right.highpass, left.highpass);
    bandpass = _mm_set_pd (right.bandpass, left.bandpass);
    notch = _mm_set_pd (right.notch, left.notch);
    saturated = _mm_set_pd (right.saturated, left.saturated);
    loadCoefficients();
#endif
}

void StereoFilterLanes::store() noexcept
{
#if defined(__SSE2__)
    for (int c = 0; c < 2; ++c)
    {
        auto& f = *filters[c];
        f.lowpass = lane (lowpass, c);
        f.highpass = lane (highpass, c);
        f.bandpass = lane (bandpass, c);
        f.notch = lane (notch, c);
        f.saturated = lane (saturated, c);
    }
#endif
}
