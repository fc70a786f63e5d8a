#pragma once

/** Lanes of four floats, four ints and two doubles, with the operations the engine's
    kernels use on them, where the compiler targets SSE2. Every operation is one IEEE
    operation in each lane, so each lane's numbers are those of the scalar expression
    written the same way. Comparisons give masks: all bits set in the lanes where they
    hold. Without SSE2, MORVANTA_SIMD_LANES is 0 and the kernels keep to their scalar
    loops. */
#if defined(__SSE2__)
#include <emmintrin.h>
#define MORVANTA_SIMD_LANES 1
#else
#define MORVANTA_SIMD_LANES 0
#endif

#if MORVANTA_SIMD_LANES
namespace Simd
{
struct Float4
{
    __m128 v;
};

struct Int4
{
    __m128i v;
};

struct Double2
{
    __m128d v;
};

// Four floats.
inline Float4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
inline void store (float* p, Float4 x) noexcept { _mm_storeu_ps (p, x.v); }
inline Float4 splat (float x) noexcept { return { _mm_set1_ps (x) }; }
inline Float4 zeros() noexcept { return { _mm_setzero_ps() }; }
/** a and b in lanes 0 and 1 (lanes 2 and 3 hold nothing of use). */
inline Float4 pair (const float* a, const float* b) noexcept { return { _mm_unpacklo_ps (_mm_load_ss (a), _mm_load_ss (b)) }; }
/** Stores lane c (0 or 1) of x. */
inline void storeLane (float* p, Float4 x, int c) noexcept { _mm_store_ss (p, c == 0 ? x.v : _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (1, 1, 1, 1))); }

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
inline Float4 operator/ (Float4 a, Float4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }

inline Float4 greater (Float4 a, Float4 b) noexcept { return { _mm_cmpgt_ps (a.v, b.v) }; }
inline Float4 less (Float4 a, Float4 b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
inline Float4 equal (Float4 a, Float4 b) noexcept { return { _mm_cmpeq_ps (a.v, b.v) }; }
/** Set where a < b fails, NaN lanes included. */
inline Float4 notLess (Float4 a, Float4 b) noexcept { return { _mm_cmpnlt_ps (a.v, b.v) }; }
/** One bit per lane of mask, lane 0 lowest. */
inline int laneBits (Float4 mask) noexcept { return _mm_movemask_ps (mask.v); }

/** x where mask is set, 0 elsewhere. */
inline Float4 keepWhere (Float4 mask, Float4 x) noexcept { return { _mm_and_ps (mask.v, x.v) }; }
/** 0 where mask is set, x elsewhere. */
inline Float4 clearWhere (Float4 mask, Float4 x) noexcept { return { _mm_andnot_ps (mask.v, x.v) }; }
inline Float4 select (Float4 mask, Float4 ifSet, Float4 otherwise) noexcept
{
    return { _mm_or_ps (_mm_and_ps (mask.v, ifSet.v), _mm_andnot_ps (mask.v, otherwise.v)) };
}
/** x without its sign bit. */
inline Float4 magnitude (Float4 x) noexcept { return { _mm_and_ps (x.v, _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff))) }; }

// Four ints.
inline Int4 splat (int x) noexcept { return { _mm_set1_epi32 (x) }; }
/** Each lane rounded toward zero (a lane out of the int range gives 0x80000000). */
inline Int4 truncated (Float4 x) noexcept { return { _mm_cvttps_epi32 (x.v) }; }
inline Float4 toFloats (Int4 x) noexcept { return { _mm_cvtepi32_ps (x.v) }; }
inline Int4 greater (Int4 a, Int4 b) noexcept { return { _mm_cmpgt_epi32 (a.v, b.v) }; }
inline Int4 less (Int4 a, Int4 b) noexcept { return { _mm_cmplt_epi32 (a.v, b.v) }; }
inline Int4 select (Int4 mask, Int4 ifSet, Int4 otherwise) noexcept
{
    return { _mm_or_si128 (_mm_and_si128 (mask.v, ifSet.v), _mm_andnot_si128 (mask.v, otherwise.v)) };
}
/** An int mask as a float mask. */
inline Float4 asFloatMask (Int4 mask) noexcept { return { _mm_castsi128_ps (mask.v) }; }

// Two doubles.
inline Double2 pair (double lane0, double lane1) noexcept { return { _mm_set_pd (lane1, lane0) }; }
inline Double2 splat (double x) noexcept { return { _mm_set1_pd (x) }; }
inline Double2 zerosDouble() noexcept { return { _mm_setzero_pd() }; }
inline double lane (Double2 x, int c) noexcept { return c == 0 ? _mm_cvtsd_f64 (x.v) : _mm_cvtsd_f64 (_mm_unpackhi_pd (x.v, x.v)); }
/** Lanes 0 and 1 of x, widened. */
inline Double2 widen (Float4 x) noexcept { return { _mm_cvtps_pd (x.v) }; }
/** x narrowed into lanes 0 and 1. */
inline Float4 narrow (Double2 x) noexcept { return { _mm_cvtpd_ps (x.v) }; }

inline Double2 operator+ (Double2 a, Double2 b) noexcept { return { _mm_add_pd (a.v, b.v) }; }
inline Double2 operator- (Double2 a, Double2 b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
inline Double2 operator* (Double2 a, Double2 b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
inline Double2 operator/ (Double2 a, Double2 b) noexcept { return { _mm_div_pd (a.v, b.v) }; }
inline Double2 squareRoot (Double2 x) noexcept { return { _mm_sqrt_pd (x.v) }; }

inline Double2 greater (Double2 a, Double2 b) noexcept { return { _mm_cmpgt_pd (a.v, b.v) }; }
inline Double2 less (Double2 a, Double2 b) noexcept { return { _mm_cmplt_pd (a.v, b.v) }; }
inline Double2 notEqual (Double2 a, Double2 b) noexcept { return { _mm_cmpneq_pd (a.v, b.v) }; }
inline Double2 either (Double2 a, Double2 b) noexcept { return { _mm_or_pd (a.v, b.v) }; }
/** True when some lane of mask is set. */
inline bool any (Double2 mask) noexcept { return _mm_movemask_pd (mask.v) != 0; }
inline Double2 clearWhere (Double2 mask, Double2 x) noexcept { return { _mm_andnot_pd (mask.v, x.v) }; }
inline Double2 select (Double2 mask, Double2 ifSet, Double2 otherwise) noexcept
{
    return { _mm_or_pd (_mm_and_pd (mask.v, ifSet.v), _mm_andnot_pd (mask.v, otherwise.v)) };
}
} // namespace Simd
#endif
