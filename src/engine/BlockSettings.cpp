#include "BlockSettings.h"
#include "../params/PluginParameter.h"

void BlockSettings::refresh (const PluginParameter* parameters) noexcept
{
    for (size_t i = 0; i < (size_t) ParameterTable::numParameters; ++i)
    {
        const auto& p = parameters[i];
        realValues[i] = p.getRealValue();
        wholeValues[i] = (int) realValues[i];
        normalisedValues[i] = p.getHostValue();
    }
}
