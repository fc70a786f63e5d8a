#pragma once

#include <juce_graphics/juce_graphics.h>

/** Keeps a font at a fixed ratio to its component's height: scales it by the change of
    height since the last layout, then takes the new values as the reference. */
inline void rescaleFont (juce::Font& font, float& referenceFontHeight, float& referenceHeight, float height)
{
    if (referenceHeight > 0.0f)
        font.setHeight (height / referenceHeight * referenceFontHeight);

    referenceFontHeight = font.getHeight();
    referenceHeight = height;
}

/** A rectangle placed by fractions of an area's size, each product rounded to the
    nearest integer in single precision (exact halves to the even neighbour). */
inline juce::Rectangle<int> proportionalBounds (int width, int height, float x, float y, float w, float h)
{
    const auto fw = (float) width;
    const auto fh = (float) height;
    return { juce::roundToInt (x * fw), juce::roundToInt (y * fh), juce::roundToInt (w * fw), juce::roundToInt (h * fh) };
}
