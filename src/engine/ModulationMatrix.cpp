#include "ModulationMatrix.h"
#include "../plugin/PluginParameter.h"
#include "BlockSettings.h"
#include "SignalSlots.h"

ModulationMatrix::ModulationMatrix (const PluginParameter* parameters, const SignalSlots& signalSlots)
    : params (parameters), slots (signalSlots)
{
    for (int k = 0; k < numTargets; ++k)
        targetIndex[(size_t) k] = ParameterTable::modulationTarget (k);
}

void ModulationMatrix::prepare (const BlockSettings& settings) noexcept
{
    for (int k = 0; k < numTargets; ++k)
    {
        depth[(size_t) k] = settings.normalised (ParameterTable::modulationDepthIndex (k));
        active[(size_t) k] = depth[(size_t) k] != 0.0f && settings.whole (ParameterTable::modulationSourceIndex (k)) != 0;
    }
}

bool ModulationMatrix::anyActive (int firstK, int count) const noexcept
{
    for (int k = firstK; k < firstK + count; ++k)
        if (active[(size_t) k])
            return true;

    return false;
}

float ModulationMatrix::modulateAround (int k, int baseIndex, int channel) const noexcept
{
    // The source number is read at this moment, so a new choice takes effect at once.
    float v = slots.read (params[ParameterTable::modulationSourceIndex (k)].getWholeValue(), channel);
    v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);

    const auto& target = params[baseIndex];
    const float base = target.getRealValue();
    const float minValue = target.getMinValue();
    const float maxValue = target.getMaxValue();

    // Measured from 0 below the middle: for targets whose range starts at 0 this is the
    // distance to the nearer end, so a full swing reaches exactly that end.
    const float mid = (maxValue - minValue) * 0.5f + minValue;
    const float range = base <= mid ? base : maxValue - base;

    float m = range * depth[(size_t) k] * v + base;
    m = m > maxValue ? maxValue : m;
    m = m < minValue ? minValue : m;
    return m;
}
