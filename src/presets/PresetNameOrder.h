#pragma once

#include <juce_core/juce_core.h>

/** The order of the preset list, the same on every machine and file system: names compare
    without regard to case (of ASCII and Latin-1 letters), runs of digits by their number ("Take 2" before "Take 10"), and
    names equal that way by their exact text, so that no two different names tie. MIDI
    program change N loads entry N, so this order is what keeps a song's program changes
    calling the same presets everywhere. */
class PresetNameOrder
{
public:
    /** Negative when a comes first, positive when b does, 0 only for the same text. */
    static int compare (const juce::String& a, const juce::String& b) noexcept;

    /** True when a comes before b: a strict weak ordering for sorting. */
    static bool precedes (const juce::String& a, const juce::String& b) noexcept { return compare (a, b) < 0; }
};
