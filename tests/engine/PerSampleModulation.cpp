#include "PerSampleModulation.h"
#include "params/PluginParameter.h"

PerSampleModulation::PerSampleModulation (const PluginParameter* parameters, const SignalSlots& signalSlots, const BlockSettings& blockSettings)
    : params (parameters), slots (signalSlots), settings (blockSettings)
{
}

bool PerSampleModulation::isActive (int k) const noexcept
{
    return settings.normalised (ParameterTable::modulationDepthIndex (ModRouting (k))) != 0.0f
           && settings.whole (ParameterTable::modulationSourceIndex (ModRouting (k))) != 0;
}

bool PerSampleModulation::anyActive() const noexcept
{
    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
        if (isActive (k))
            return true;

    return false;
}

float PerSampleModulation::modulate (int k, int channel) const noexcept
{
    return modulateWithin (k, ParameterTable::modulationTarget (ModRouting (k)), channel);
}

float PerSampleModulation::modulateAround (int k, int baseIndex, int channel) const noexcept
{
    return modulateWithin (k, baseIndex, channel);
}

float PerSampleModulation::modulateWithin (int k, int baseIndex, int channel) const noexcept
{
    const auto& target = params[baseIndex];
    const float base = target.getRealValue();
    const float minValue = target.getMinValue();
    const float maxValue = target.getMaxValue();
    const float mid = (maxValue - minValue) * 0.5f + minValue;

    // The source number is read at this moment, so a new choice takes effect at once.
    float v = slots.read (params[ParameterTable::modulationSourceIndex (ModRouting (k))].getWholeValue(), channel);
    v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);

    // Measured from 0 below the middle: for targets whose range starts at 0 this is the
    // distance to the nearer end, so a full swing reaches exactly that end.
    const float range = base <= mid ? base : maxValue - base;

    float m = range * settings.normalised (ParameterTable::modulationDepthIndex (ModRouting (k))) * v + base;
    m = m > maxValue ? maxValue : m;
    m = m < minValue ? minValue : m;
    return m;
}
