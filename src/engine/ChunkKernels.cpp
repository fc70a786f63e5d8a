/*
 * Runs the shared chunk loops four samples per pass through the Simd lanes when
 * MORVANTA_SIMD_LANES is set. The remainder goes one sample at a time through the same scalar
 * expression. Every result goes through finiteOrZero, so no non-finite sample reaches out.
 */
#include "ChunkKernels.h"
#include "SimdLanes.h"
#include <cstdint>

namespace ChunkKernels
{
#if MORVANTA_SIMD_LANES
using namespace Simd;
#endif

void copyFinite (const float* x, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    // The loop stops at the last whole group of four: for num 10 the lanes cover samples 0 to 7
    // and the scalar loop covers 8 and 9.
    for (; i + 4 <= num; i += 4)
        store (out + i, finiteOrZero (load (x + i)));
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero (x[i]);
}

void blend (const float* a, const float* b, float amount, float* out, int num) noexcept
{
    const float keep = 1.0f - amount;
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 keep4 = splat (keep), amount4 = splat (amount);

    for (; i + 4 <= num; i += 4)
        store (out + i, finiteOrZero (keep4 * load (a + i) + amount4 * load (b + i)));
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero (keep * a[i] + amount * b[i]);
}

void blendVarying (const float* a, const float* b, const float* percent, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 one = splat (1.0f), hundredth = splat (0.01f);

    for (; i + 4 <= num; i += 4)
    {
        // The mix arrives in percent, so a percent of 50 gives an amount of 0.5 in that lane.
        const Float4 amount = load (percent + i) * hundredth;
        store (out + i, finiteOrZero ((one - amount) * load (a + i) + amount * load (b + i)));
    }
#endif
    for (; i < num; ++i)
    {
        const float amount = percent[i] * 0.01f;
        out[i] = finiteOrZero ((1.0f - amount) * a[i] + amount * b[i]);
    }
}
} // namespace ChunkKernels
