#include "ChunkKernels.h"
#include "BitQuantiser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ChunkKernels
{
#if defined(__SSE2__)
namespace
{
    inline __m128 finiteOrZero (__m128 x) noexcept
    {
        return _mm_and_ps (_mm_cmpeq_ps (_mm_sub_ps (x, x), _mm_setzero_ps()), x);
    }

    /** v rounded towards zero. From 2^23 up every float is whole (and infinities and NaN
        are their own floor and ceiling), so only smaller values go through the integer
        conversion, which is exact for them. */
    inline __m128 truncated (__m128 v) noexcept
    {
        const __m128 magnitude = _mm_and_ps (v, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff)));
        const __m128 small = _mm_cmplt_ps (magnitude, _mm_set1_ps (8388608.0f));
        const __m128 t = _mm_cvtepi32_ps (_mm_cvttps_epi32 (v));
        return _mm_or_ps (_mm_and_ps (small, t), _mm_andnot_ps (small, v));
    }

    /** std::floor and std::ceil, bit for bit, except that a ceiling of -0 comes out +0:
        the quantiser adds a non-zero value to it, which hides the sign. Its floor never
        sees -0 (c + 0.5 is +0 when it is zero). */
    inline __m128 floorOf (__m128 v) noexcept
    {
        const __m128 t = truncated (v);
        return _mm_sub_ps (t, _mm_and_ps (_mm_cmpgt_ps (t, v), _mm_set1_ps (1.0f)));
    }

    inline __m128 ceilOf (__m128 v) noexcept
    {
        const __m128 t = truncated (v);
        return _mm_add_ps (t, _mm_and_ps (_mm_cmplt_ps (t, v), _mm_set1_ps (1.0f)));
    }

    /** BitQuantiser::quantise in four lanes, each with its own level count s. */
    inline __m128 quantised (__m128 x, __m128 s) noexcept
    {
        const __m128 c = _mm_mul_ps (s, x);
        const __m128 up = _mm_div_ps (ceilOf (c), s);
        const __m128 nearest = _mm_div_ps (_mm_sub_ps (floorOf (_mm_add_ps (c, _mm_set1_ps (0.5f))), _mm_set1_ps (0.5f)), s);
        return _mm_mul_ps (_mm_add_ps (up, nearest), _mm_set1_ps (0.5f)); // halving is exact either way
    }
} // namespace
#endif

void copyFinite (const float* x, float* out, int num) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= num; i += 4)
        _mm_storeu_ps (out + i, finiteOrZero (_mm_loadu_ps (x + i)));
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero (x[i]);
}

void blend (const float* a, const float* b, float amount, float* out, int num) noexcept
{
    const float keep = 1.0f - amount;
    int i = 0;
#if defined(__SSE2__)
    const __m128 keep4 = _mm_set1_ps (keep), amount4 = _mm_set1_ps (amount);

    for (; i + 4 <= num; i += 4)
        _mm_storeu_ps (out + i, finiteOrZero (_mm_add_ps (_mm_mul_ps (keep4, _mm_loadu_ps (a + i)), _mm_mul_ps (amount4, _mm_loadu_ps (b + i)))));
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero (keep * a[i] + amount * b[i]);
}

void blendVarying (const float* a, const float* b, const float* percent, float* out, int num) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 one = _mm_set1_ps (1.0f), hundredth = _mm_set1_ps (0.01f);

    for (; i + 4 <= num; i += 4)
    {
        const __m128 amount = _mm_mul_ps (_mm_loadu_ps (percent + i), hundredth);
        const __m128 mixed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (one, amount), _mm_loadu_ps (a + i)), _mm_mul_ps (amount, _mm_loadu_ps (b + i)));
        _mm_storeu_ps (out + i, finiteOrZero (mixed));
    }
#endif
    for (; i < num; ++i)
    {
        const float amount = percent[i] * 0.01f;
        out[i] = finiteOrZero ((1.0f - amount) * a[i] + amount * b[i]);
    }
}

void crushOpen (const float* src, float level, float offset, float amount, float* out, int num) noexcept
{
    const float keep = 1.0f - amount;
    int i = 0;
#if defined(__SSE2__)
    const __m128 level4 = _mm_set1_ps (level), offset4 = _mm_set1_ps (offset);
    const __m128 keep4 = _mm_set1_ps (keep), amount4 = _mm_set1_ps (amount), zero = _mm_setzero_ps();

    for (; i + 4 <= num; i += 4)
    {
        const __m128 x = _mm_mul_ps (_mm_loadu_ps (src + i), level4);
        const __m128 y = _mm_andnot_ps (_mm_cmpeq_ps (x, zero), _mm_sub_ps (_mm_add_ps (x, offset4), offset4));
        _mm_storeu_ps (out + i, finiteOrZero (_mm_add_ps (_mm_mul_ps (keep4, x), _mm_mul_ps (amount4, y))));
    }
#endif
    for (; i < num; ++i)
    {
        const float x = src[i] * level;
        const float y = x == 0.0f ? 0.0f : (x + offset) - offset;
        out[i] = finiteOrZero (keep * x + amount * y);
    }
}

void quantiseFixed (const float* x, int levels, float offset, float* out, int num) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 s = _mm_set1_ps ((float) levels), offset4 = _mm_set1_ps (offset);

    for (; i + 4 <= num; i += 4)
        _mm_storeu_ps (out + i, _mm_add_ps (quantised (_mm_loadu_ps (x + i), s), offset4));
#endif
    for (; i < num; ++i)
        out[i] = BitQuantiser::quantise (x[i], levels) + offset;
}

void quantiseVarying (const float* x, const float* bits, float offset, float* out, int num) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 offset4 = _mm_set1_ps (offset);
    const __m128i one = _mm_set1_epi32 (1), fifteen = _mm_set1_epi32 (15);

    for (; i + 4 <= num; i += 4)
    {
        __m128i count = _mm_cvttps_epi32 (_mm_loadu_ps (bits + i));
        const __m128i belowOne = _mm_cmplt_epi32 (count, one);
        count = _mm_or_si128 (_mm_and_si128 (belowOne, one), _mm_andnot_si128 (belowOne, count));
        const __m128 open = _mm_castsi128_ps (_mm_cmpgt_epi32 (count, fifteen));

        const __m128 in = _mm_loadu_ps (x + i);
        const __m128 q = quantised (in, _mm_cvtepi32_ps (count));
        _mm_storeu_ps (out + i, _mm_add_ps (_mm_or_ps (_mm_and_ps (open, in), _mm_andnot_ps (open, q)), offset4));
    }
#endif
    for (; i < num; ++i)
    {
        BitQuantiser q;
        q.setLevels ((int) bits[i]);
        out[i] = q.process (x[i]) + offset;
    }
}

void outputFixed (const float* dry, const float* src, float level, float dryWet, float gain, float* out, int num) noexcept
{
    const float keep = 1.0f - dryWet;
    int i = 0;
#if defined(__SSE2__)
    const __m128 level4 = _mm_set1_ps (level), keep4 = _mm_set1_ps (keep), dryWet4 = _mm_set1_ps (dryWet), gain4 = _mm_set1_ps (gain);

    for (; i + 4 <= num; i += 4)
    {
        const __m128 wet = _mm_mul_ps (_mm_loadu_ps (src + i), level4);
        const __m128 mixed = _mm_add_ps (_mm_mul_ps (keep4, _mm_loadu_ps (dry + i)), _mm_mul_ps (dryWet4, wet));
        _mm_storeu_ps (out + i, finiteOrZero (_mm_mul_ps (gain4, mixed)));
    }
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero (gain * (keep * dry[i] + dryWet * (src[i] * level)));
}

void outputVarying (const float* dry, const float* src, float level, const float* percent, float gain, float* out, int num) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 level4 = _mm_set1_ps (level), gain4 = _mm_set1_ps (gain), one = _mm_set1_ps (1.0f), hundredth = _mm_set1_ps (0.01f);

    for (; i + 4 <= num; i += 4)
    {
        const __m128 dryWet = _mm_mul_ps (_mm_loadu_ps (percent + i), hundredth);
        const __m128 wet = _mm_mul_ps (_mm_loadu_ps (src + i), level4);
        const __m128 mixed = _mm_add_ps (_mm_mul_ps (_mm_sub_ps (one, dryWet), _mm_loadu_ps (dry + i)), _mm_mul_ps (dryWet, wet));
        _mm_storeu_ps (out + i, finiteOrZero (_mm_mul_ps (gain4, mixed)));
    }
#endif
    for (; i < num; ++i)
    {
        const float dryWet = percent[i] * 0.01f;
        out[i] = finiteOrZero (gain * ((1.0f - dryWet) * dry[i] + dryWet * (src[i] * level)));
    }
}
} // namespace ChunkKernels
