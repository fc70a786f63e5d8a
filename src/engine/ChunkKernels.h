#pragma once

#include "SimdLanes.h"

/** The plain loops over a chunk of samples that more than one module runs, four at a time
    where SSE2 is there (each module keeps its own kernels in its class). Each lane does the scalar expression's IEEE operations in the same order, so
    the results are the same bits as the scalar tail's. */
namespace ChunkKernels
{
/** Non-finite samples never leave a module: they would feed back or reach the host.
    x - x is 0 exactly for finite x and NaN otherwise; unlike a library call, the
    comparison vectorises. Inline: the engine's per-sample loops call it. */
inline float finiteOrZero (float x) noexcept { return x - x == 0.0f ? x : 0.0f; }

#if MORVANTA_SIMD_LANES
/** finiteOrZero() in four lanes. */
inline Simd::Float4 finiteOrZero (Simd::Float4 x) noexcept { return Simd::keepWhere (Simd::equal (x - x, Simd::zeros()), x); }
#endif

/** out[i] = finiteOrZero (x[i]) */
void copyFinite (const float* x, float* out, int num) noexcept;

/** out[i] = finiteOrZero ((1 - amount) * a[i] + amount * b[i]), as a Mixer and a Crusher's
    blend work it out. */
void blend (const float* a, const float* b, float amount, float* out, int num) noexcept;

/** blend() with a mix that moves: out[i] = finiteOrZero ((1 - amount) * a[i] + amount * b[i])
    with amount = percent[i] * 0.01. */
void blendVarying (const float* a, const float* b, const float* percent, float* out, int num) noexcept;
} // namespace ChunkKernels
