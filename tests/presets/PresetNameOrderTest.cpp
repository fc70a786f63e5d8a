/*
 * Checks that PresetNameOrder compares names letter by letter without case and reads runs of
 * digits by their numeric value, so that "Take 2" comes before "Take 10". Only when both of those
 * tie does the exact text decide. A second test sorts many starting orders of one list with
 * precedes and expects the same result from each.
 */
#include "presets/PresetNameOrder.h"
#include <algorithm>
#include <gtest/gtest.h>

TEST (PresetNameOrder, ComparesWithoutCaseNumbersByValueThenByExactText)
{
    struct Case
    {
        const char* first;
        const char* second;
    };

    // Each pair in order: first strictly before second.
    const Case cases[] = {
        { "Take 2", "Take 10" },
        { "take 2", "Take 10" },
        { "Take 9", "take 10" },
        { "alpha", "Beta" },
        { "Beta", "gamma" },
        { "Pad", "Pad 1" },
        { "Pad 1", "Pad 1b" },
        { "Pad 1b", "Pad 2" },
        { "Take 2", "Take 02x" },
        { "Take 002", "Take 02" }, // same number: the exact text decides
        { "Take 02", "Take 2" },
        { "PAD", "Pad" }, // same letters: the exact text decides
        { "Pad", "pad" },
        { "v1.9", "v1.10" },
        { "x99999999999999999999998", "x99999999999999999999999" }, // beyond any integer type
        { "9", "10" },
        { "", "0" },
        { "Ärger", "Öl" },
        { "äpfel", "Öl" },
    };

    // Each pair is tested both ways round, plus a name against itself. So compare must give
    // opposite signs for swapped arguments and 0 for identical text.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.first) + " < " + c.second);
        EXPECT_LT (PresetNameOrder::compare (juce::String::fromUTF8 (c.first), juce::String::fromUTF8 (c.second)), 0);
        EXPECT_GT (PresetNameOrder::compare (juce::String::fromUTF8 (c.second), juce::String::fromUTF8 (c.first)), 0);
        EXPECT_EQ (PresetNameOrder::compare (juce::String::fromUTF8 (c.first), juce::String::fromUTF8 (c.first)), 0);
    }
}

TEST (PresetNameOrder, SortingGivesOneOrderWhateverTheStartingOrder)
{
    // "Take 10" appears twice, so precedes must treat equal names as neither before the other.
    // std::sort needs that to keep a valid order with duplicates.
    const juce::StringArray sorted { "Ambient", "crossed Sweeps", "Crossed Sweeps 2", "Modular Chaos", "Ring", "Ring Sweep",
                                     "Take 1", "take 2", "Take 10", "Take 10", "Take 100", "Zeta" };
    auto names = sorted;

    // Every rotation and the reverse of the list sort back to the same order.
    for (int start = 0; start <= names.size(); ++start)
    {
        auto shuffled = names;
        // start runs from 0 to 12 over the 12 names, giving 13 passes. On the last pass start % 12
        // is 0, so the rotation does nothing and the list is reversed instead.
        std::rotate (shuffled.begin(), shuffled.begin() + (start % names.size()), shuffled.end());
        if (start == names.size())
            std::reverse (shuffled.begin(), shuffled.end());

        // precedes is passed as the sort comparator, so it must be a strict weak ordering; compare
        // alone could not serve here.
        std::sort (shuffled.begin(), shuffled.end(), &PresetNameOrder::precedes);
        EXPECT_EQ (shuffled, sorted) << start;
    }
}
