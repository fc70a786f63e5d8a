#include "MagmaColourMap.h"

namespace
{
// Magma sampled at nine evenly spaced points; the colours between are interpolated.
const juce::uint32 stops[] = { 0xff000004, 0xff1c1044, 0xff4f127b, 0xff812581, 0xffb5367a, 0xffe55064, 0xfffb8761, 0xfffec287, 0xfffcfdbf };
constexpr int numStops = (int) (sizeof (stops) / sizeof (stops[0]));
} // namespace

juce::Colour MagmaColourMap::at (float t)
{
    const float position = juce::jlimit (0.0f, 1.0f, std::isfinite (t) ? t : 0.0f) * (float) (numStops - 1);
    const int below = juce::jmin ((int) position, numStops - 2);
    return juce::Colour (stops[below]).interpolatedWith (juce::Colour (stops[below + 1]), position - (float) below);
}
