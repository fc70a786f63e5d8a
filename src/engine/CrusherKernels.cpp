#include "Crusher.h"
#include "FloatBits.h"
#include "SimdLanes.h"

// The Crusher's kernels over a chunk: each lane does the scalar expression's IEEE
// operations in the same order, so the results are the same bits as the scalar tail's.

using ChunkKernels::finiteOrZero;

#if MORVANTA_SIMD_LANES
namespace
{
using namespace Simd;

/** v rounded towards zero. From 2^23 up every float is whole (and infinities and NaN
        are their own floor and ceiling), so only smaller values go through the integer
        conversion, which is exact for them. */
inline Float4 truncatedToWhole (Float4 v) noexcept
{
    const Float4 small = less (magnitude (v), splat (8388608.0f));
    return select (small, toFloats (truncated (v)), v);
}

/** std::floor and std::ceil, bit for bit, except that a ceiling of -0 comes out +0:
        the quantiser adds a non-zero value to it, which hides the sign. Its floor never
        sees -0 (c + 0.5 is +0 when it is zero). */
inline Float4 floorOf (Float4 v) noexcept
{
    const Float4 t = truncatedToWhole (v);
    return t - keepWhere (greater (t, v), splat (1.0f));
}

inline Float4 ceilOf (Float4 v) noexcept
{
    const Float4 t = truncatedToWhole (v);
    return t + keepWhere (less (t, v), splat (1.0f));
}

/** Quantiser::quantise in four lanes, each with its own level count s. */
inline Float4 quantised (Float4 x, Float4 s) noexcept
{
    const Float4 c = s * x;
    const Float4 up = ceilOf (c) / s;
    const Float4 nearest = (floorOf (c + splat (0.5f)) - splat (0.5f)) / s;
    return (up + nearest) * splat (0.5f); // halving is exact either way
}
} // namespace
#endif

void Crusher::crushOpen (const float* src, float level, float offset, float amount, float* out, int num) noexcept
{
    const float keep = 1.0f - amount;
    int i = 0;

    // With a mix of +0 (not -0) and a keep of 1, keep * x + amount * y is x + 0 for every
    // x: a non-finite x gives a non-finite sum either way, and for a finite one amount * y
    // is a zero, which leaves x unchanged but for -0, which becomes +0 as x + 0 does.
    if (bitsOf (amount) == 0)
    {
#if MORVANTA_SIMD_LANES
        const Float4 level4 = splat (level), zero = zeros();

        for (; i + 4 <= num; i += 4)
            store (out + i, finiteOrZero (load (src + i) * level4 + zero));
#endif
        for (; i < num; ++i)
            out[i] = finiteOrZero (src[i] * level + 0.0f);

        return;
    }

#if MORVANTA_SIMD_LANES
    const Float4 level4 = splat (level), offset4 = splat (offset);
    const Float4 keep4 = splat (keep), amount4 = splat (amount);

    for (; i + 4 <= num; i += 4)
    {
        const Float4 x = load (src + i) * level4;
        const Float4 y = clearWhere (equal (x, zeros()), (x + offset4) - offset4);
        store (out + i, finiteOrZero (keep4 * x + amount4 * y));
    }
#endif
    for (; i < num; ++i)
    {
        const float x = src[i] * level;
        const float y = x == 0.0f ? 0.0f : (x + offset) - offset;
        out[i] = finiteOrZero (keep * x + amount * y);
    }
}

void Crusher::quantiseFixed (const float* x, int levels, float offset, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 s = splat ((float) levels), offset4 = splat (offset);

    for (; i + 4 <= num; i += 4)
        store (out + i, quantised (load (x + i), s) + offset4);
#endif
    for (; i < num; ++i)
        out[i] = Quantiser::quantise (x[i], levels) + offset;
}

void Crusher::quantiseVarying (const float* x, const float* bits, float offset, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 offset4 = splat (offset);
    const Int4 one = splat (1), fifteen = splat (15);

    for (; i + 4 <= num; i += 4)
    {
        Int4 count = truncated (load (bits + i));
        count = select (less (count, one), one, count);
        const Float4 open = asFloatMask (greater (count, fifteen));

        const Float4 in = load (x + i);
        store (out + i, select (open, in, quantised (in, toFloats (count))) + offset4);
    }
#endif
    for (; i < num; ++i)
    {
        Quantiser q;
        q.setLevels ((int) bits[i]);
        out[i] = q.process (x[i]) + offset;
    }
}

void Crusher::crushMixOutput (const Tail& t, int num) noexcept
{
    // Locals: a store through the lines could otherwise change t, as far as the compiler knows.
    const float* const src0 = t.src[0];
    const float* const src1 = t.src[1];
    const float* const dry = t.dry;
    float* const crushed0 = t.crushed[0];
    float* const crushed1 = t.crushed[1];
    float* const mixed = t.mixed;
    float* const out = t.out;
    const float crushLevel0 = t.crushLevel[0], crushLevel1 = t.crushLevel[1];
    const float mixAmount = t.mixAmount, level = t.level, dryWet = t.dryWet, gain = t.gain;
    const float mixKeep = 1.0f - mixAmount;
    const float dryKeep = 1.0f - dryWet;
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 level0 = splat (crushLevel0), level1 = splat (crushLevel1), zero = zeros();
    const Float4 mixKeep4 = splat (mixKeep), mixAmount4 = splat (mixAmount);
    const Float4 level4 = splat (level), dryKeep4 = splat (dryKeep), dryWet4 = splat (dryWet), gain4 = splat (gain);

    for (; i + 4 <= num; i += 4)
    {
        const Float4 a = finiteOrZero (load (src0 + i) * level0 + zero);
        const Float4 b = finiteOrZero (load (src1 + i) * level1 + zero);
        const Float4 m = finiteOrZero (mixKeep4 * a + mixAmount4 * b);
        store (crushed0 + i, a);
        store (crushed1 + i, b);
        store (mixed + i, m);
        store (out + i, finiteOrZero (gain4 * (dryKeep4 * load (dry + i) + dryWet4 * (m * level4))));
    }
#endif
    for (; i < num; ++i)
    {
        const float a = finiteOrZero (src0[i] * crushLevel0 + 0.0f);
        const float b = finiteOrZero (src1[i] * crushLevel1 + 0.0f);
        const float m = finiteOrZero (mixKeep * a + mixAmount * b);
        crushed0[i] = a;
        crushed1[i] = b;
        mixed[i] = m;
        out[i] = finiteOrZero (gain * (dryKeep * dry[i] + dryWet * (m * level)));
    }
}
