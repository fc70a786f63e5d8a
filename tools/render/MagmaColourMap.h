#pragma once

#include <juce_graphics/juce_graphics.h>

/** The magma colour map: black through purple and orange to pale yellow, rising evenly
    in lightness, so equal steps in level look like equal steps in colour (also in grey
    and for the common colour-vision deficiencies). */
namespace MagmaColourMap
{
/** The colour at t, 0 (darkest) to 1 (lightest); t is limited to that range. */
juce::Colour at (float t);
} // namespace MagmaColourMap
