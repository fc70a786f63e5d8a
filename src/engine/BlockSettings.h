#pragma once

#include "../params/ParameterTable.h"
#include <array>
#include <cstdint>

class PluginParameter;

/** The parameter values the audio code reads, copied once at every block start.

    Every parameter is copied in three forms: whole (the real value truncated toward zero),
    real, and normalised; each use takes the form that belongs to it. They hold the
    block's base values: modulated values live only where the modules work them out. */
class BlockSettings
{
public:
    /** Takes the records' current values; true when any of them differs, bit for bit,
        from the copy of the block before (or on the first call). With no value stored
        into any record since the last call, nothing is compared. */
    bool refresh (const PluginParameter* parameters) noexcept;

    /** Counts the refreshes that changed a value: equal counts, equal settings. */
    uint64_t getGeneration() const noexcept { return generation; }

    int whole (int index) const noexcept { return wholeValues[(size_t) index]; }
    bool flag (int index) const noexcept { return wholeValues[(size_t) index] != 0; }
    float real (int index) const noexcept { return realValues[(size_t) index]; }
    float normalised (int index) const noexcept { return normalisedValues[(size_t) index]; }

private:
    std::array<int, ParameterTable::numParameters> wholeValues {};
    std::array<float, ParameterTable::numParameters> realValues {};
    std::array<float, ParameterTable::numParameters> normalisedValues {};
    bool copied = false;
    uint64_t storedWhenCopied = 0; // PluginParameter::valuesStored() before the last copy
    uint64_t generation = 0;
};
