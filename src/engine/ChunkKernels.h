#pragma once

#include "SimdLanes.h"

/** The plain loops the engine runs over a chunk of samples, four at a time where SSE2 is
    there. Each lane does the scalar expression's IEEE operations in the same order, so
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

/** A Buffer's read head on whole positions, one on per sample, and what the Buffer gives:
    out[i] = finiteOrZero ((current + (next - current) * frac) - offset) with current =
    slice[i] and next = slice[i + 1] (frac, the head's fraction, is 0 but keeps its sign
    and what it does to infinities). */
void readWhole (const float* slice, float frac, float offset, float* out, int num) noexcept;

/** A Buffer recording what it hears and reading one whole step a sample, in one pass:
    record[i] = finiteOrZero (in[i] * level + offset), then readWhole() from read, each
    read seeing what the samples up to its own recorded. With the read head behind the
    record head (read < record) a sample is recorded first; on it (read == record) the
    current sample is the one just recorded and the next the store's, not yet recorded
    over; ahead of it the read comes first. Both runs stay inside one slice of the store. */
void recordAndReadWhole (const float* in, float level, float offset, float* record, const float* read, float frac, float* out, int num) noexcept;

/** out[i] = finiteOrZero ((1 - amount) * a[i] + amount * b[i]), as a Mixer and a Crusher's
    blend work it out. */
void blend (const float* a, const float* b, float amount, float* out, int num) noexcept;

/** blend() with a mix that moves: out[i] = finiteOrZero ((1 - amount) * a[i] + amount * b[i])
    with amount = percent[i] * 0.01. */
void blendVarying (const float* a, const float* b, const float* percent, float* out, int num) noexcept;

/** The output stage with a fixed Dry/Wet: gain * ((1 - dryWet) * dry + dryWet * src * level). */
void outputFixed (const float* dry, const float* src, float level, float dryWet, float gain, float* out, int num) noexcept;

/** The output stage with a Dry/Wet that moves: gain * ((1 - dryWet) * dry + dryWet * src * level)
    with dryWet = percent[i] * 0.01. */
void outputVarying (const float* dry, const float* src, float level, const float* percent, float gain, float* out, int num) noexcept;

} // namespace ChunkKernels
