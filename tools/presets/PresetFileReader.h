#pragma once

#include "PresetDescription.h"
#include <juce_core/juce_core.h>

/** Reads a preset file with the checks the plug-in's own preset loading makes (a plain
    file of at most its size limit, XML read without trusting it, the root element
    "MORVANTA_PRESET" in any case, attributes looked up without regard to case, the first
    of several winning), and takes the values as a fresh instance would: a missing value
    is the default, a text that is not a number reads as 0.

    What the plug-in would load only partly is refused: a value outside 0 to 1, which
    loading skips, and a preset without a name a description can carry. */
namespace PresetFileReader
{
/** On failure returns false and sets error to one line saying what is wrong. */
bool read (const juce::File& file, PresetDescription& result, std::string& error);
} // namespace PresetFileReader
