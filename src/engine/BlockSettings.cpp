#include "BlockSettings.h"
#include "../params/PluginParameter.h"
#include "FloatBits.h"
#include <cstdint>

bool BlockSettings::refresh (const PluginParameter* parameters) noexcept
{
    // Read before the records: a value stored after this read is counted after it, and the
    // next block compares again.
    const uint64_t stored = PluginParameter::valuesStored();

    if (copied && stored == storedWhenCopied)
        return false;

    // Most blocks change no parameter, so each value is compared before it is copied.
    // Both the real and the normalised value are compared: another thread stores them one
    // after the other, so a block may see only one of them new, and the next block must
    // still take the other.
    bool changed = ! copied;

    for (size_t i = 0; i < (size_t) ParameterTable::numParameters; ++i)
    {
        const auto& p = parameters[i];
        const float real = p.getRealValue();
        const float normalised = p.getHostValue();

        if (bitsOf (real) != bitsOf (realValues[i]) || bitsOf (normalised) != bitsOf (normalisedValues[i]))
        {
            realValues[i] = real;
            wholeValues[i] = (int) real;
            normalisedValues[i] = normalised;
            changed = true;
        }
    }

    copied = true;
    storedWhenCopied = stored;

    if (changed)
        ++generation;

    return changed;
}
