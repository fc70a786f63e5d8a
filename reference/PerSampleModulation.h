#pragma once

#include "engine/BlockSettings.h"
#include "engine/ModulationMatrix.h"
#include "engine/SignalSlots.h"
#include "params/PluginParameter.h"
#include <array>

/** The modulation routings worked out one value at a time, from the records and the
    slots at the moment of use: the per-sample oracle's own form of what the engine's
    sweeps do over whole runs. */
class PerSampleModulation
{
public:
    static constexpr int numTargets = ModulationMatrix::numTargets;

    PerSampleModulation (const PluginParameter* parameters, const SignalSlots& slots);

    /** Notes the active routings (a depth and a source other than None), their depths and
        their targets' ranges from the block's settings. */
    void prepare (const BlockSettings& settings) noexcept;

    bool isActive (int k) const noexcept { return active[(size_t) k]; }
    bool anyActive() const noexcept;

    /** The modulated value of routing k's target for this channel. Inline, as the
        following: the oracle's sample loop calls them for every sample. */
    float modulate (int k, int channel) const noexcept
    {
        const auto i = (size_t) k;
        return modulateWithin (k, params[ParameterTable::modulationTarget (ModRouting (k))].getRealValue(), minValues[i], maxValues[i], midValues[i], channel);
    }

    /** The same, formed around another parameter's value and range (a synced LFO rate is
        modulated around its synced-rate parameter). */
    float modulateAround (int k, int baseIndex, int channel) const noexcept
    {
        const auto& target = params[baseIndex];
        const float minValue = target.getMinValue();
        const float maxValue = target.getMaxValue();
        return modulateWithin (k, target.getRealValue(), minValue, maxValue, middleOf (minValue, maxValue), channel);
    }

private:
    static float middleOf (float minValue, float maxValue) noexcept { return (maxValue - minValue) * 0.5f + minValue; }

    float modulateWithin (int k, float base, float minValue, float maxValue, float mid, int channel) const noexcept
    {
        // The source number is read at this moment, so a new choice takes effect at once.
        float v = slots.read (params[ParameterTable::modulationSourceIndex (ModRouting (k))].getWholeValue(), channel);
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);

        // Measured from 0 below the middle: for targets whose range starts at 0 this is the
        // distance to the nearer end, so a full swing reaches exactly that end.
        const float range = base <= mid ? base : maxValue - base;

        float m = range * depth[(size_t) k] * v + base;
        m = m > maxValue ? maxValue : m;
        m = m < minValue ? minValue : m;
        return m;
    }

    const PluginParameter* params;
    const SignalSlots& slots;
    std::array<bool, numTargets> active {};
    std::array<float, numTargets> depth {};
    std::array<float, numTargets> minValues {}, maxValues {}, midValues {};
};
