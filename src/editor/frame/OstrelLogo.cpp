#include "OstrelLogo.h"
#include "../MorvantaLook.h"

using namespace juce;

OstrelLogo::OstrelLogo()
{
    setName ("Ostrel Logo");
    setInterceptsMouseClicks (false, false);
    setSize (200, 200);
}

void OstrelLogo::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    strokeWidth = jmax (1.0f, jmin (w, h) * 0.05f);

    ring.clear();
    ring.addEllipse (w * 0.08f, h * 0.08f, w * 0.84f, h * 0.84f);

    // A vane: a long blade pointing up and right, balanced by a short tail, crossed at
    // the centre.
    vane.clear();
    vane.startNewSubPath (w * 0.5f, h * 0.18f);
    vane.lineTo (w * 0.62f, h * 0.5f);
    vane.lineTo (w * 0.5f, h * 0.82f);
    vane.lineTo (w * 0.38f, h * 0.5f);
    vane.closeSubPath();
    vane.addTriangle (w * 0.5f, h * 0.36f, w * 0.82f, h * 0.5f, w * 0.5f, h * 0.64f);
}

void OstrelLogo::paint (Graphics& g)
{
    g.setColour (Colour (MorvantaLook::accent));
    g.strokePath (ring, PathStrokeType (strokeWidth));
    g.fillPath (vane);
}
