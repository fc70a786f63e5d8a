#pragma once

#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include <array>

#include "SimdLanes.h"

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
    bool anyActive() const noexcept { return numActive > 0; }
    /** The active routings, lowest number first. */
    int getNumActive() const noexcept { return numActive; }
    int getActive (int j) const noexcept { return activeRoutings[(size_t) j]; }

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
#if MORVANTA_SIMD_LANES
            using namespace Simd;
            const Float4 one = splat (1.0f), minusOne = splat (-1.0f);
            const Float4 scale4 = splat (scale), base4 = splat (base);
            const Float4 max4 = splat (maxValue), min4 = splat (minValue);

            for (; i + 4 <= num; i += 4)
            {
                Float4 x = load (v + i);
                x = select (greater (x, one), one, select (less (x, minusOne), minusOne, x));
                Float4 m = scale4 * x + base4;
                m = select (greater (m, max4), max4, m);
                m = select (less (m, min4), min4, m);
                store (out + i, m);
            }
#endif
            for (; i < num; ++i)
                out[i] = at (v[i]);
        }
    };

    /** Routing k's sweep around its target's current value. */
    Sweep sweep (int k) const noexcept
    {
        const auto i = (size_t) k;
        return sweepWithin (k, params[targetIndex[i]].getRealValue(), minValues[i], maxValues[i], midValues[i]);
    }

    /** Routing k's sweep around the parameter it moves with these settings: its target,
        or while a synced LFO's Rate is the target, that LFO's synced rate. */
    Sweep sweep (int k, const BlockSettings& settings) const noexcept;

    /** The parameter routing k moves with these settings (ParameterTable::modulatedParameter
        with the routing's sync switch read from them). */
    static int movedParameter (int k, const BlockSettings& settings) noexcept;

private:
    // Only for parameters that carry a modulation slot; one table read, no search.
    static constexpr ModRouting routingFor (int parameter) { return ModRouting (ParameterTable::routingNumbers[(size_t) parameter]); }

    static float middleOf (float minValue, float maxValue) noexcept { return (maxValue - minValue) * 0.5f + minValue; }

    /** The same as sweep (k), formed around another parameter's value and range. */
    Sweep sweepAround (int k, int baseIndex) const noexcept
    {
        const auto& target = params[baseIndex];
        const float minValue = target.getMinValue();
        const float maxValue = target.getMaxValue();
        return sweepWithin (k, target.getRealValue(), minValue, maxValue, middleOf (minValue, maxValue));
    }

    Sweep sweepWithin (int k, float base, float minValue, float maxValue, float mid) const noexcept
    {
        const float range = base <= mid ? base : maxValue - base;
        return { range * depth[(size_t) k], base, minValue, maxValue };
    }

    const PluginParameter* params;
    std::array<int, numTargets> targetIndex {};
    std::array<bool, numTargets> active {};
    int numActive = 0;
    std::array<int, numTargets> activeRoutings {};
    std::array<float, numTargets> depth {};
    std::array<float, numTargets> minValues {}, maxValues {}, midValues {};
};
