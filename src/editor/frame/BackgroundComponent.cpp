/*
 * Paints the editor background: solid black, with a gradient strip across the top that fades from
 * a translucent colour at the edge to fully transparent.
 */
#include "BackgroundComponent.h"

using namespace juce;

BackgroundComponent::BackgroundComponent()
{
    setName ("BackgroundComponent");
    setSize (1000, 700);
}

void BackgroundComponent::paint (Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto centreX = (float) roundToInt (0.5f * w);
    // At the default height of 700 px, the strip is 28 px tall.
    const auto glowHeight = roundToInt (0.04f * h);

    g.fillAll (Colour (0xff000000));
    g.setGradientFill (ColourGradient (Colour (0xc55bffff), centreX, 0.0f, Colour (0x00ff0000), centreX, (float) glowHeight, false));
    g.fillRect (0, 0, getWidth(), glowHeight);
}
