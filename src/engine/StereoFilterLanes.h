#pragma once

#include "MorphFilter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/** One Filter on both channels at once: the state of channel 0's and channel 1's
    MorphFilter sits in the low and high lane of SSE2 double registers.

    Every lane does exactly the IEEE operations of MorphFilter::process, in the same
    order, with branches turned into blends, so each channel's numbers are bit for bit
    those of its own filter run alone. load() takes the two filters' state and
    coefficients; store() writes the state back. Without SSE2 the two filters simply run
    one after the other. */
class StereoFilterLanes
{
public:
    /** Takes the state and coefficients of channel 0's and channel 1's filter. */
    void load (MorphFilter& left, MorphFilter& right) noexcept;

    /** Takes the filters' current coefficients again (after a modulation moved them). */
    void loadCoefficients() noexcept
    {
#if defined(__SSE2__)
        tuning = _mm_set_pd (filters[1]->tuning, filters[0]->tuning);
        damping = _mm_set_pd (filters[1]->damping, filters[0]->damping);
#endif
    }

    /** One input sample per channel. */
    void process (float left, float right) noexcept
    {
#if defined(__SSE2__)
        const __m128d one = _mm_set1_pd (1.0), minusOne = _mm_set1_pd (-1.0);
        const __m128d three = _mm_set1_pd (3.0), minusThree = _mm_set1_pd (-3.0);
        const __m128d six = _mm_set1_pd (6.0), nine = _mm_set1_pd (9.0), twentySeven = _mm_set1_pd (27.0);
        const __m128d x = _mm_set_pd ((double) right, (double) left);

        for (int n = 0; n < MorphFilter::oversampling; ++n)
        {
            // The divider is what bounds this loop: the soft clip is only worked out when a
            // lane needs it, as the scalar filter does.
            const __m128d outside = _mm_or_pd (_mm_cmpgt_pd (bandpass, one), _mm_cmplt_pd (bandpass, minusOne));
            __m128d a = bandpass;

            if (_mm_movemask_pd (outside) != 0)
                a = select (outside, _mm_sub_pd (bandpass, _mm_div_pd (_mm_mul_pd (_mm_mul_pd (bandpass, bandpass), bandpass), six)), bandpass);

            lowpass = _mm_add_pd (_mm_mul_pd (tuning, saturated), lowpass);
            const __m128d root = _mm_sqrt_pd (_mm_add_pd (_mm_mul_pd (saturated, saturated), one));
            highpass = _mm_sub_pd (_mm_sub_pd (x, lowpass), _mm_div_pd (_mm_mul_pd (damping, saturated), root));
            notch = _mm_add_pd (lowpass, highpass);
            bandpass = _mm_add_pd (_mm_mul_pd (tuning, highpass), saturated);

            const __m128d aa = _mm_mul_pd (a, a);
            const __m128d curve = _mm_div_pd (_mm_mul_pd (a, _mm_add_pd (aa, twentySeven)), _mm_add_pd (_mm_mul_pd (_mm_mul_pd (nine, a), a), twentySeven));
            saturated = select (_mm_cmplt_pd (a, minusThree), minusOne, select (_mm_cmpgt_pd (a, three), one, curve));
        }

        // As in MorphFilter: a lane whose state turned non-finite starts again from zero.
        const __m128d probe = _mm_add_pd (_mm_add_pd (_mm_add_pd (_mm_sub_pd (lowpass, lowpass), _mm_sub_pd (highpass, highpass)), _mm_sub_pd (bandpass, bandpass)), _mm_sub_pd (saturated, saturated));
        const __m128d broken = _mm_cmpneq_pd (probe, _mm_setzero_pd());

        if (_mm_movemask_pd (broken) != 0)
        {
            lowpass = _mm_andnot_pd (broken, lowpass);
            highpass = _mm_andnot_pd (broken, highpass);
            bandpass = _mm_andnot_pd (broken, bandpass);
            notch = _mm_andnot_pd (broken, notch);
            saturated = _mm_andnot_pd (broken, saturated);
        }
#else
        filters[0]->process (left);
        filters[1]->process (right);
#endif
    }

    /** The Morph blend of channel c's outputs, as MorphFilter::morphOutput. */
    float morphOutput (int c, float morph) const noexcept
    {
#if defined(__SSE2__)
        return MorphFilter::blend (morph, lane (lowpass, c), lane (bandpass, c), lane (highpass, c), lane (notch, c));
#else
        return filters[c]->morphOutput (morph);
#endif
    }

    /** Writes the state back into the two filters. */
    void store() noexcept;

private:
#if defined(__SSE2__)
    static __m128d select (__m128d mask, __m128d ifSet, __m128d otherwise) noexcept
    {
        return _mm_or_pd (_mm_and_pd (mask, ifSet), _mm_andnot_pd (mask, otherwise));
    }

    static double lane (__m128d v, int c) noexcept
    {
        return c == 0 ? _mm_cvtsd_f64 (v) : _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
    }

    __m128d lowpass, highpass, bandpass, notch, saturated;
    __m128d tuning, damping;
#endif
    MorphFilter* filters[2] {};
};
