/*
 * Shows a caption in an accent-coloured, outlined label that fills the component, with its font
 * scaled against a reference of 14 at height 20.
 */
#include "ModLabelComponent.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"

using namespace juce;

ModLabelComponent::ModLabelComponent (const String& caption)
{
    setName ("Mod Label Component");

    addAndMakeVisible (label);
    MorvantaLook::setUpCaption (label, Colour (MorvantaLook::accent));
    label.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));

    referenceHeight = 20.0f;
    referenceFontHeight = 14.0f;
    setSize (145, 20);
    font = Font (Font::getDefaultSansSerifFontName(), 14.0f, Font::plain);
    label.setFont (font);
    label.setText (caption, dontSendNotification);
}

void ModLabelComponent::resized()
{
    label.setBounds (getLocalBounds());
    // The label is given the font again after rescaling, since it keeps its own copy.
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
    label.setFont (font);
}
