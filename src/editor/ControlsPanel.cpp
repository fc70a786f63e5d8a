/*
 * Draws a black panel with a two-pixel accent border, keeps the preset component in its top-right
 * corner, and passes the processor to it when attached.
 */
#include "ControlsPanel.h"
#include "MorvantaLook.h"

using namespace juce;

ControlsPanel::ControlsPanel()
{
    setName ("Controls Panel");
    addAndMakeVisible (presetComponent);
    setSize (980, 680);
}

void ControlsPanel::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    g.drawRect (getLocalBounds(), 2);
}

void ControlsPanel::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // At the starting size of 980 by 680, the preset component sits at 735, 0 and is 245 by 170.
    presetComponent.setBounds (roundToInt (0.75f * w), 0, roundToInt (0.25f * w), roundToInt (0.25f * h));
}

void ControlsPanel::attachProcessor()
{
    presetComponent.processor = processor;
}
