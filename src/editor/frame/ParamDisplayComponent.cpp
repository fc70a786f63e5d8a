/*
 * Polls ParameterAccess for the readout of the last changed parameter and shows its name above its
 * value in two labels of equal height. The font scales with the component's height. Polling starts
 * when the constructor ends and stops in the destructor.
 */
#include "ParamDisplayComponent.h"
#include "../../plugin/ParameterAccess.h"
#include "../MorvantaLook.h"

using namespace juce;

ParamDisplayComponent::ParamDisplayComponent (ParameterAccess& parameterAccess)
    : parameters (parameterAccess)
{
    setName ("Param Display Component");

    for (auto* label : { &nameLabel, &valueLabel })
    {
        addAndMakeVisible (*label);
        MorvantaLook::setUpCaption (*label, Colours::black);
        label->setColour (Label::backgroundColourId, Colour (0x00648f4e));
        label->setColour (Label::outlineColourId, Colours::black);
    }

    setSize (200, 70);
    referenceHeight = 70.0f;
    referenceFontHeight = 24.0f;
    font = Font (Font::getDefaultSansSerifFontName(), 24.0f, Font::plain);
    nameLabel.setFont (font);
    valueLabel.setFont (font);

    startPolling();
}

ParamDisplayComponent::~ParamDisplayComponent()
{
    stopPolling();
}

void ParamDisplayComponent::resized()
{
    const auto h = (float) getHeight();
    // For example, at 70 pixels each label is 35 high.
    const auto half = roundToInt (0.5f * h);
    nameLabel.setBounds (0, 0, getWidth(), half);
    valueLabel.setBounds (0, half, getWidth(), half);

    // The font scales by the ratio of the new height to the previous one. For example, going from
    // 70 to 140 pixels turns 24 into 48, and 140 then becomes the height the next resize scales
    // from.
    if (referenceHeight > 0.0f)
        font.setHeight (font.getHeight() * h / referenceHeight);

    referenceFontHeight = font.getHeight();
    nameLabel.setFont (font);
    valueLabel.setFont (font);
    referenceHeight = h;
}

void ParamDisplayComponent::paint (Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.fillAll (Colour (MorvantaLook::accent));
    // The gradient runs from transparent at three quarters of the way across and down to faintly
    // white at the bottom-right corner, laid over the accent fill.
    g.setGradientFill (ColourGradient (Colour (0x00ffffff), (float) roundToInt (0.75f * w), (float) roundToInt (0.75f * h), Colour (0x23ffffff), w, h, false));
    g.fillRect (0, 0, getWidth(), getHeight());
}

void ParamDisplayComponent::poll()
{
    // Both lines from one read, so that they always belong to the same edit. A label whose
    // text is unchanged does not repaint.
    const auto readout = parameters.getReadout();
    nameLabel.setText (readout.name, dontSendNotification);
    valueLabel.setText (readout.valueText, dontSendNotification);
}
