#pragma once

#include "MorphFilter.h"

#include "SimdLanes.h"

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
#if MORVANTA_SIMD_LANES
        lanes.tuning = Simd::pair (filters[0]->tuning, filters[1]->tuning);
        lanes.damping = Simd::pair (filters[0]->damping, filters[1]->damping);
#endif
    }

    /** One input sample per channel. */
    void process (float left, float right) noexcept
    {
#if MORVANTA_SIMD_LANES
        step (lanes, Simd::pair ((double) left, (double) right));
#else
        filters[0]->process (left);
        filters[1]->process (right);
#endif
    }

    /** The Morph blend of channel c's outputs, as MorphFilter::morphOutput. */
    float morphOutput (int c, float morph) const noexcept
    {
#if MORVANTA_SIMD_LANES
        using Simd::lane;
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
#if MORVANTA_SIMD_LANES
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
#if MORVANTA_SIMD_LANES
    /** The two channels' state and coefficients. */
    struct Lanes
    {
        Simd::Double2 lowpass, highpass, bandpass, notch, saturated;
        Simd::Double2 tuning, damping;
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

    static void step (Lanes& s, Simd::Double2 x) noexcept
    {
        using namespace Simd;
        const Double2 one = splat (1.0), minusOne = splat (-1.0);
        const Double2 three = splat (3.0), minusThree = splat (-3.0);
        const Double2 six = splat (6.0), nine = splat (9.0), twentySeven = splat (27.0);

        for (int n = 0; n < MorphFilter::oversampling; ++n)
        {
            // The divider is what bounds this loop: the soft clip is only worked out when a
            // lane needs it, as the scalar filter does.
            const Double2 outside = either (greater (s.bandpass, one), less (s.bandpass, minusOne));
            Double2 a = s.bandpass;

            if (any (outside))
                a = select (outside, s.bandpass - s.bandpass * s.bandpass * s.bandpass / six, s.bandpass);

            s.lowpass = s.tuning * s.saturated + s.lowpass;
            const Double2 root = squareRoot (s.saturated * s.saturated + one);
            s.highpass = (x - s.lowpass) - s.damping * s.saturated / root;
            s.notch = s.lowpass + s.highpass;
            s.bandpass = s.tuning * s.highpass + s.saturated;

            const Double2 aa = a * a;
            const Double2 curve = a * (aa + twentySeven) / (nine * a * a + twentySeven);
            s.saturated = select (less (a, minusThree), minusOne, select (greater (a, three), one, curve));
        }

        // As in MorphFilter: a lane whose state turned non-finite starts again from zero.
        const Double2 probe = (s.lowpass - s.lowpass) + (s.highpass - s.highpass) + (s.bandpass - s.bandpass) + (s.saturated - s.saturated);
        const Double2 broken = notEqual (probe, zerosDouble());

        if (any (broken))
        {
            s.lowpass = clearWhere (broken, s.lowpass);
            s.highpass = clearWhere (broken, s.highpass);
            s.bandpass = clearWhere (broken, s.bandpass);
            s.notch = clearWhere (broken, s.notch);
            s.saturated = clearWhere (broken, s.saturated);
        }
    }

    /** One sample of runFixed(): both channels in, through the filter, blended and out. */
    static void runFixedSample (Lanes& s, const Weights& w, const Feed& feed, int i) noexcept
    {
        using namespace Simd;

        // Single-precision lanes 0 and 1 are the two channels, as in the double lanes.
        const Float4 level = splat (feed.level), offset = splat (feed.offset);
        const Float4 in = pair (feed.in[0] + i, feed.in[1] + i);
        step (s, widen (in * level + offset));

        const Double2 a = w.segment == 0 ? s.lowpass : (w.segment == 1 ? s.bandpass : s.highpass);
        const Double2 b = w.segment == 0 ? s.bandpass : (w.segment == 1 ? s.highpass : s.notch);
        const Float4 blended = splat (w.first) * narrow (a) + splat (w.second) * narrow (b);
        const Float4 y = blended - offset;
        const Float4 out = keepWhere (equal (y - y, zeros()), y);
        storeLane (feed.out[0] + i, out, 0);
        storeLane (feed.out[1] + i, out, 1);
    }

    Lanes lanes;
#endif
    MorphFilter* filters[2] {};
};
