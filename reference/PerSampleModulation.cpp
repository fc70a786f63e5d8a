/*
 * Once per block, prepare notes which modulation routings act, their depths and their targets'
 * ranges, which the per-sample modulate calls then read. anyActive lets the reference engine drop
 * every routing check for a block in which none acts.
 */
#include "PerSampleModulation.h"
#include "params/PluginParameter.h"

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
        // A routing acts only when its depth is nonzero and its source setting is a whole value
        // other than 0; if either is 0, the routing is skipped for the whole block.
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
