/*
 * Shows a framed caption with a fully transparent toggle button over it. The editor listens to
 * that public button, and the caption's font scales with the component's height.
 */
#include "PanelSwitcher.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"

using namespace juce;

PanelSwitcher::PanelSwitcher()
{
    setName ("Panel Switcher");

    addAndMakeVisible (label);
    MorvantaLook::setUpCaption (label, Colour (MorvantaLook::accent));

    button.setButtonText ({});
    addAndMakeVisible (button);

    // Every colour of the button has zero alpha, so only the label and the frame are drawn.
    for (auto id : { TextButton::buttonColourId, TextButton::buttonOnColourId, TextButton::textColourOnId, TextButton::textColourOffId })
        button.setColour (id, Colour (0x00ff0000));

    // The reference heights are set before setSize, because its resize already rescales the font.
    referenceHeight = 60.0f;
    referenceFontHeight = 34.0f;
    setSize (200, 60);

    font = Font (Font::getDefaultSansSerifFontName(), 34.0f, Font::plain);
    label.setFont (font);

    button.setClickingTogglesState (true);
}

void PanelSwitcher::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 2);
}

void PanelSwitcher::resized()
{
    label.setBounds (getLocalBounds());
    button.setBounds (getLocalBounds());

    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
    label.setFont (font);
}
