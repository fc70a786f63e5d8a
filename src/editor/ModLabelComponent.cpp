/*
 * A fixed caption box: a centred, non-editable label in the accent colour fills the component. Its
 * font is rescaled on each resize from the 14-pixel font at the 20-pixel reference height.
 */
#include "ModLabelComponent.h"
#include "FontScaling.h"
#include "MorvantaLook.h"

using namespace juce;

ModLabelComponent::ModLabelComponent (const String& caption)
{
    setName ("Mod Label Component");

    addAndMakeVisible (label);
    label.setJustificationType (Justification::centred);
    label.setEditable (false, false);
    label.setColour (Label::textColourId, Colour (MorvantaLook::accent));
    label.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));
    label.setColour (TextEditor::textColourId, Colours::black);
    label.setColour (TextEditor::backgroundColourId, Colour (0x00000000));

    referenceHeight = 20.0f;
    referenceFontHeight = 14.0f;
    // The starting height equals referenceHeight, so the font starts at its reference size.
    setSize (145, 20);
    font = Font (Font::getDefaultSansSerifFontName(), 14.0f, Font::plain);
    label.setFont (font);
    label.setText (caption, dontSendNotification);
}

void ModLabelComponent::resized()
{
    label.setBounds (getLocalBounds());
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
    label.setFont (font);
}
