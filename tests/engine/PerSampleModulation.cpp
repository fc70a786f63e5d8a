/*
 * Works out each modulation routing's value one sample at a time. prepare caches, per routing,
 * whether it is active, its depth, and its target's minimum, maximum and middle from the block's
 * settings. modulate and modulateAround both hand the live base value to modulateWithin.
 * modulateWithin reads the routing's source slot, scales it by the cached depth around the base
 * and clamps the result to the range. prepare has to run first, since depth and the cached ranges
 * come only from it.
 */
#include "PerSampleModulation.h"
#include "params/PluginParameter.h"

namespace
{
// Halfway point of the range, e.g. 0 to 100 gives 50.
float middleOf (float minValue, float maxValue) noexcept { return (maxValue - minValue) * 0.5f + minValue; }
} // namespace

PerSampleModulation::PerSampleModulation (const PluginParameter* parameters, const SignalSlots& signalSlots)
    : params (parameters), slots (signalSlots)
{
}

void PerSampleModulation::prepare (const BlockSettings& settings) noexcept
{
    for (int k = 0; k < numTargets; ++k)
    {
        const auto i = (size_t) k;
        depth[i] = settings.normalised (ParameterTable::modulationDepthIndex (ModRouting (k)));
        // Either a zero depth or a source of 0 leaves the routing inactive, so callers skip it.
        active[i] = depth[i] != 0.0f && settings.whole (ParameterTable::modulationSourceIndex (ModRouting (k))) != 0;

        const auto& target = params[ParameterTable::modulationTarget (ModRouting (k))];
        minValues[i] = target.getMinValue();
        maxValues[i] = target.getMaxValue();
        midValues[i] = middleOf (minValues[i], maxValues[i]);
    }
}

bool PerSampleModulation::anyActive() const noexcept
{
    for (bool a : active)
        if (a)
            return true;

    return false;
}

float PerSampleModulation::modulate (int k, int channel) const noexcept
{
    const auto i = (size_t) k;
    return modulateWithin (k, params[ParameterTable::modulationTarget (ModRouting (k))].getRealValue(), minValues[i], maxValues[i], midValues[i], channel);
}

float PerSampleModulation::modulateAround (int k, int baseIndex, int channel) const noexcept
{
    const auto& target = params[baseIndex];
    const float minValue = target.getMinValue();
    const float maxValue = target.getMaxValue();
    // Unlike modulate, the range and middle come from baseIndex's parameter at call time, while
    // the depth is still routing k's cached value.
    return modulateWithin (k, target.getRealValue(), minValue, maxValue, middleOf (minValue, maxValue), channel);
}

float PerSampleModulation::modulateWithin (int k, float base, float minValue, float maxValue, float mid, int channel) const noexcept
{
    // The source number is read at this moment, so a new choice takes effect at once.
    float v = slots.read (params[ParameterTable::modulationSourceIndex (ModRouting (k))].getWholeValue(), channel);
    // The source is clamped to [-1, 1], so a swing never exceeds one range's worth.
    v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);

    // Measured from 0 below the middle: for targets whose range starts at 0 this is the
    // distance to the nearer end, so a full swing reaches exactly that end.
    const float range = base <= mid ? base : maxValue - base;

    // Example with range 0 to 100 and middle 50: at base 30, range is 30, and depth 0.5 with v = 1
    // gives 45 (v = -1 gives 15). At base 80, range is 20, and depth 1 with v = 1 gives 100. The
    // clamps below catch what overshoots the far end, e.g. base 30, depth 1, v = -1 gives 0 but
    // base 70 on a range starting at 20 could go below it.
    float m = range * depth[(size_t) k] * v + base;
    m = m > maxValue ? maxValue : m;
    m = m < minValue ? minValue : m;
    return m;
}
