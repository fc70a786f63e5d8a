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
        lanes.tuning = _mm_set_pd (filters[1]->tuning, filters[0]->tuning);
        lanes.damping = _mm_set_pd (filters[1]->damping, filters[0]->damping);
#endif
    }

    /** One input sample per channel. */
    void process (float left, float right) noexcept
    {
#if defined(__SSE2__)
        step (lanes, _mm_set_pd ((double) right, (double) left));
#else
        filters[0]->process (left);
        filters[1]->process (right);
#endif
    }

    /** The Morph blend of channel c's outputs, as MorphFilter::morphOutput. */
    float morphOutput (int c, float morph) const noexcept
    {
#if defined(__SSE2__)
        return MorphFilter::blend (morph, lane (lanes.lowpass, c), lane (lanes.bandpass, c), lane (lanes.highpass, c), lane (lanes.notch, c));
#else
        return filters[c]->morphOutput (morph);
#endif
    }

    /** Writes the state back into the two filters. */
    void store() noexcept;

    /** What a Filter hears and gives over a run of samples in which its settings stand
        still: out[c][i] = finiteOrZero (morphOutput (c, morph) - offset) after
        process (in[0][i] * level + offset, in[1][i] * level + offset). */
    struct Feed
    {
        const float* in[2];
        float* out[2];
        float level, offset, morph;
    };

    /** count Filters over num samples, each on its Feed. The Filters run side by side in
        one loop, so that their recurrences overlap, with their state in registers
        throughout; the numbers are those of process() and morphOutput() sample by sample. */
    template <int count>
    static void runFixed (StereoFilterLanes* const* filters, const Feed* feeds, int num) noexcept
    {
#if defined(__SSE2__)
        Lanes state[(size_t) count];
        Weights weights[(size_t) count];

        for (int j = 0; j < count; ++j)
        {
            state[j] = filters[j]->lanes;
            weights[j] = Weights::of (feeds[j].morph);
        }

        for (int i = 0; i < num; ++i)
        {
#pragma GCC unroll 4
            for (int j = 0; j < count; ++j)
                runFixedSample (state[j], weights[j], feeds[j], i);
        }

        for (int j = 0; j < count; ++j)
            filters[j]->lanes = state[j];
#else
        for (int i = 0; i < num; ++i)
        {
            for (int j = 0; j < count; ++j)
            {
                const Feed& feed = feeds[j];
                filters[j]->process (feed.in[0][i] * feed.level + feed.offset, feed.in[1][i] * feed.level + feed.offset);

                for (int c = 0; c < 2; ++c)
                {
                    const float y = filters[j]->morphOutput (c, feed.morph) - feed.offset;
                    feed.out[c][i] = y - y == 0.0f ? y : 0.0f;
                }
            }
        }
#endif
    }

private:
#if defined(__SSE2__)
    /** The two channels' state and coefficients. */
    struct Lanes
    {
        __m128d lowpass, highpass, bandpass, notch, saturated;
        __m128d tuning, damping;
    };

    /** MorphFilter::blend at a fixed Morph, worked out once: the blend is then
        first * a + second * b, where a and b are two of the four outputs. */
    struct Weights
    {
        float first, second;
        int segment; // 0: low-pass to band-pass, 1: band-pass to high-pass, 2: high-pass to notch

        static Weights of (float m) noexcept
        {
            constexpr float oneThird = 1.0f / 3.0f;
            constexpr float twoThirds = 2.0f / 3.0f;

            if (m < oneThird)
                return { 1.0f - 3.0f * m, 3.0f * m, 0 };

            const float t = m < twoThirds ? (m - oneThird) * 3.0f : (m - twoThirds) * 3.0f;
            return { 1.0f - t, t, m < twoThirds ? 1 : 2 };
        }
    };

    static void step (Lanes& s, __m128d x) noexcept
    {
        const __m128d one = _mm_set1_pd (1.0), minusOne = _mm_set1_pd (-1.0);
        const __m128d three = _mm_set1_pd (3.0), minusThree = _mm_set1_pd (-3.0);
        const __m128d six = _mm_set1_pd (6.0), nine = _mm_set1_pd (9.0), twentySeven = _mm_set1_pd (27.0);

        for (int n = 0; n < MorphFilter::oversampling; ++n)
        {
            // The divider is what bounds this loop: the soft clip is only worked out when a
            // lane needs it, as the scalar filter does.
            const __m128d outside = _mm_or_pd (_mm_cmpgt_pd (s.bandpass, one), _mm_cmplt_pd (s.bandpass, minusOne));
            __m128d a = s.bandpass;

            if (_mm_movemask_pd (outside) != 0)
                a = select (outside, _mm_sub_pd (s.bandpass, _mm_div_pd (_mm_mul_pd (_mm_mul_pd (s.bandpass, s.bandpass), s.bandpass), six)), s.bandpass);

            s.lowpass = _mm_add_pd (_mm_mul_pd (s.tuning, s.saturated), s.lowpass);
            const __m128d root = _mm_sqrt_pd (_mm_add_pd (_mm_mul_pd (s.saturated, s.saturated), one));
            s.highpass = _mm_sub_pd (_mm_sub_pd (x, s.lowpass), _mm_div_pd (_mm_mul_pd (s.damping, s.saturated), root));
            s.notch = _mm_add_pd (s.lowpass, s.highpass);
            s.bandpass = _mm_add_pd (_mm_mul_pd (s.tuning, s.highpass), s.saturated);

            const __m128d aa = _mm_mul_pd (a, a);
            const __m128d curve = _mm_div_pd (_mm_mul_pd (a, _mm_add_pd (aa, twentySeven)), _mm_add_pd (_mm_mul_pd (_mm_mul_pd (nine, a), a), twentySeven));
            s.saturated = select (_mm_cmplt_pd (a, minusThree), minusOne, select (_mm_cmpgt_pd (a, three), one, curve));
        }

        // As in MorphFilter: a lane whose state turned non-finite starts again from zero.
        const __m128d probe = _mm_add_pd (_mm_add_pd (_mm_add_pd (_mm_sub_pd (s.lowpass, s.lowpass), _mm_sub_pd (s.highpass, s.highpass)), _mm_sub_pd (s.bandpass, s.bandpass)), _mm_sub_pd (s.saturated, s.saturated));
        const __m128d broken = _mm_cmpneq_pd (probe, _mm_setzero_pd());

        if (_mm_movemask_pd (broken) != 0)
        {
            s.lowpass = _mm_andnot_pd (broken, s.lowpass);
            s.highpass = _mm_andnot_pd (broken, s.highpass);
            s.bandpass = _mm_andnot_pd (broken, s.bandpass);
            s.notch = _mm_andnot_pd (broken, s.notch);
            s.saturated = _mm_andnot_pd (broken, s.saturated);
        }
    }

    /** One sample of runFixed(): both channels in, through the filter, blended and out. */
    static void runFixedSample (Lanes& s, const Weights& w, const Feed& feed, int i) noexcept
    {
        // Single-precision lanes 0 and 1 are the two channels, as in the double lanes.
        const __m128 level = _mm_set1_ps (feed.level), offset = _mm_set1_ps (feed.offset);
        const __m128 in = _mm_unpacklo_ps (_mm_load_ss (feed.in[0] + i), _mm_load_ss (feed.in[1] + i));
        step (s, _mm_cvtps_pd (_mm_add_ps (_mm_mul_ps (in, level), offset)));

        const __m128d a = w.segment == 0 ? s.lowpass : (w.segment == 1 ? s.bandpass : s.highpass);
        const __m128d b = w.segment == 0 ? s.bandpass : (w.segment == 1 ? s.highpass : s.notch);
        const __m128 blended = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (w.first), _mm_cvtpd_ps (a)), _mm_mul_ps (_mm_set1_ps (w.second), _mm_cvtpd_ps (b)));
        const __m128 y = _mm_sub_ps (blended, offset);
        const __m128 out = _mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (y, y), _mm_setzero_ps()), y);
        _mm_store_ss (feed.out[0] + i, out);
        _mm_store_ss (feed.out[1] + i, _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1)));
    }

    static __m128d select (__m128d mask, __m128d ifSet, __m128d otherwise) noexcept
    {
        return _mm_or_pd (_mm_and_pd (mask, ifSet), _mm_andnot_pd (mask, otherwise));
    }

    static double lane (__m128d v, int c) noexcept
    {
        return c == 0 ? _mm_cvtsd_f64 (v) : _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
    }

    Lanes lanes;
#endif
    MorphFilter* filters[2] {};
};
