#include "ChunkKernels.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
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
