#pragma once

#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include <array>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

class BlockSettings;

/** The 31 modulation routings: which source moves which control by how much.

    The routing table is fixed; once per block the matrix notes which routings are active
    (a depth and a source other than None) and their depths; for each stretch, a Sweep
    turns a routing's source values and the target's own value into modulated values. */
class ModulationMatrix
{
public:
    static constexpr int numTargets = ParameterTable::numModulationTargets;

    /** The routings of the parameters the engine modulates by role, from the table. */
    static constexpr ModRouting bufferSize (int b) { return routingFor (ParamIndex::bufferSize (b)); }
    static constexpr ModRouting bufferRepeats (int b) { return routingFor (ParamIndex::bufferRepeats (b)); }
    static constexpr ModRouting bufferRatio (int b) { return routingFor (ParamIndex::bufferRatio (b)); }
    static constexpr ModRouting filterMorph (int f) { return routingFor (ParamIndex::filterMorph (f)); }
    static constexpr ModRouting filterCutoff (int f) { return routingFor (ParamIndex::filterCutoff (f)); }
    static constexpr ModRouting filterResonance (int f) { return routingFor (ParamIndex::filterResonance (f)); }
    static constexpr ModRouting crusherBits (int n) { return routingFor (ParamIndex::crusherBits (n)); }
    static constexpr ModRouting crusherRate (int n) { return routingFor (ParamIndex::crusherRate (n)); }
    static constexpr ModRouting crusherMix (int n) { return routingFor (ParamIndex::crusherMix (n)); }
    static constexpr ModRouting lfoWave (int n) { return routingFor (ParamIndex::lfoWave (n)); }
    static constexpr ModRouting lfoRate (int n) { return routingFor (ParamIndex::lfoRate (n)); }
    static constexpr ModRouting mixerMix (int m) { return routingFor (ParamIndex::mixerMix (m)); }
    static constexpr ModRouting dryWet = ModRouting (ParameterTable::routingNumbers[ParamIndex::Dry_Wet]);

    explicit ModulationMatrix (const PluginParameter* parameters);

    /** Notes the active routings and their depths from this block's settings. */
    void prepare (const BlockSettings& settings) noexcept;

    bool isActive (int k) const noexcept { return active[(size_t) k]; }

    /** Routing k for a stretch in which the target's base value stands still: the
        modulated value is then a fixed function of the source value alone. */
    struct Sweep
    {
        float scale = 0.0f, base = 0.0f, minValue = 0.0f, maxValue = 0.0f;

        /** The source value v limited to -1 to 1, moved by range * depth around the base
            (the range measured from 0 below the middle: for targets whose range starts at
            0 this is the distance to the nearer end, so a full swing reaches exactly that
            end), then limited to the target's range. */
        float at (float v) const noexcept
        {
            v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
            float m = scale * v + base;
            m = m > maxValue ? maxValue : m;
            m = m < minValue ? minValue : m;
            return m;
        }

        /** out[i] = at (v[i]) for num values, four at a time where SSE2 is there: each
            lane does at()'s operations, with its branches as blends. */
        void apply (const float* v, float* out, int num) const noexcept
        {
            int i = 0;
#if defined(__SSE2__)
            const __m128 one = _mm_set1_ps (1.0f), minusOne = _mm_set1_ps (-1.0f);
            const __m128 scale4 = _mm_set1_ps (scale), base4 = _mm_set1_ps (base);
            const __m128 max4 = _mm_set1_ps (maxValue), min4 = _mm_set1_ps (minValue);

            for (; i + 4 <= num; i += 4)
            {
                __m128 x = _mm_loadu_ps (v + i);
                x = select (_mm_cmpgt_ps (x, one), one, select (_mm_cmplt_ps (x, minusOne), minusOne, x));
                __m128 m = _mm_add_ps (_mm_mul_ps (scale4, x), base4);
                m = select (_mm_cmpgt_ps (m, max4), max4, m);
                m = select (_mm_cmplt_ps (m, min4), min4, m);
                _mm_storeu_ps (out + i, m);
            }
#endif
            for (; i < num; ++i)
                out[i] = at (v[i]);
        }

    private:
#if defined(__SSE2__)
        static __m128 select (__m128 mask, __m128 ifSet, __m128 otherwise) noexcept
        {
            return _mm_or_ps (_mm_and_ps (mask, ifSet), _mm_andnot_ps (mask, otherwise));
        }
#endif
    };

    /** Routing k's sweep around its target's current value. */
    Sweep sweep (int k) const noexcept
    {
        const auto i = (size_t) k;
        return sweepWithin (k, params[targetIndex[i]].getRealValue(), minValues[i], maxValues[i], midValues[i]);
    }

    /** The same, formed around another parameter's value and range (a synced LFO rate is
        modulated around its synced-rate parameter). */
    Sweep sweepAround (int k, int baseIndex) const noexcept
    {
        const auto& target = params[baseIndex];
        const float minValue = target.getMinValue();
        const float maxValue = target.getMaxValue();
        return sweepWithin (k, target.getRealValue(), minValue, maxValue, middleOf (minValue, maxValue));
    }

private:
    // Only for parameters that carry a modulation slot; one table read, no search.
    static constexpr ModRouting routingFor (int parameter) { return ModRouting (ParameterTable::routingNumbers[(size_t) parameter]); }

    static float middleOf (float minValue, float maxValue) noexcept { return (maxValue - minValue) * 0.5f + minValue; }

    Sweep sweepWithin (int k, float base, float minValue, float maxValue, float mid) const noexcept
    {
        const float range = base <= mid ? base : maxValue - base;
        return { range * depth[(size_t) k], base, minValue, maxValue };
    }

    const PluginParameter* params;
    std::array<int, numTargets> targetIndex {};
    std::array<bool, numTargets> active {};
    std::array<float, numTargets> depth {};
    std::array<float, numTargets> minValues {}, maxValues {}, midValues {};
};
