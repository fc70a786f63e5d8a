/*
 * Tests ModuleSet, a value-type bit set of ModuleId. with returns a copy with one module's bit set
 * or cleared. Ids outside 0 to numModules - 1 are ignored when adding, removing, testing and
 * building from raw bits.
 */
#include "params/ModuleSet.h"
#include <gtest/gtest.h>

TEST (ModuleSet, AddsAndRemovesModulesOneBitEach)
{
    const auto set = ModuleSet().with (ModuleId::buffer1).with (ModuleId::lfo3).with (ModuleId::multiplier2);
    // The bit position is the enum value: buffer1 0, lfo3 9, multiplier2 16.
    EXPECT_EQ (set.bits(), (1u << 0) | (1u << 9) | (1u << 16));
    EXPECT_TRUE (set.contains (ModuleId::lfo3));
    EXPECT_FALSE (set.contains (ModuleId::lfo2));

    const auto removed = set.with (ModuleId::lfo3, false);
    EXPECT_FALSE (removed.contains (ModuleId::lfo3));
    // Clearing a bit that is already clear gives an equal set.
    EXPECT_EQ (removed.with (ModuleId::lfo3, false), removed);
    EXPECT_TRUE (ModuleSet().isEmpty());
    EXPECT_FALSE (set.isEmpty());

    // Modules outside the list are never in a set and never change one.
    for (const auto outside : { ModuleId (-1), ModuleId (numModules), ModuleId (40) })
    {
        EXPECT_EQ (set.with (outside), set);
        EXPECT_EQ (set.with (outside, false), set);
        EXPECT_FALSE (ModuleSet::fromBits (0xffffffffu).contains (outside));
    }

    // Bits beyond the last module mean nothing.
    EXPECT_EQ (ModuleSet::fromBits (0xffffffffu).bits(), (1u << numModules) - 1);
    // Building from a set's own bits gives the same set back.
    EXPECT_EQ (ModuleSet::fromBits (set.bits()), set);
}
