/*
 * Binds a rotary knob to a stepped parameter, shown as the whole numbers 0 to a given maximum,
 * with a label beneath it for the parameter's value text. The slider works in whole numbers, and
 * the parameter record converts in both directions. Each poll turns the normalised value into its
 * whole number for the slider, refreshes the label only when the real value has changed, and
 * places the modulation arc. A user's move turns the slider's whole number back into a normalised
 * value before the processor's edit.
 */
#include "IntParameterKnob.h"
#include "../../plugin/ParameterAccess.h"
#include "../ControlTooltip.h"
#include "../MorvantaLook.h"

using namespace juce;

IntParameterKnob::IntParameterKnob (ParameterAccess& parameterAccess, int index, const String& caption, int maximumValue)
    : parameterIndex (index), parameters (parameterAccess), maximum (maximumValue)
{
    setName ("Int Parameter Knob");

    addAndMakeVisible (slider);
    slider.setSliderStyle (Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (Slider::NoTextBox, true, 0, 0);

    for (auto id : { Slider::thumbColourId, Slider::trackColourId, Slider::rotarySliderFillColourId, Slider::rotarySliderOutlineColourId })
        slider.setColour (id, Colour (MorvantaLook::accent));

    slider.addListener (this);
    slider.onMenuClick = [this]
    { controlMenu.show (parameterIndex); };
    slider.tooltipText = [this]
    { return getTooltip(); };

    addAndMakeVisible (label);
    // Presses and the pointer's rest on the caption belong to the knob: its menu, its tooltip.
    label.setInterceptsMouseClicks (false, false);
    MorvantaLook::setUpCaption (label, Colour (MorvantaLook::accent));
    label.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));

    setSize (100, 100);
    referenceHeight = 100.0f;
    font = Font (Font::getDefaultSansSerifFontName(), 16.0f, Font::plain);
    label.setFont (font);

    // Steps of 1 keep the slider on whole numbers, e.g. a maximum of 5 allows 0, 1, 2, 3, 4 and 5.
    slider.setRange (0.0, (double) maximum, 1.0);
    label.setText (caption, dontSendNotification);

    // The default is read on the first poll rather than here.
    needsDefault = true;

    startPolling();
}

IntParameterKnob::~IntParameterKnob()
{
    stopPolling();
    slider.removeListener (this);
}

void IntParameterKnob::resized()
{
    const auto h = (float) getHeight();
    slider.setBounds (0, 0, getWidth(), roundToInt (0.8f * h));
    label.setBounds (0, roundToInt (0.8f * h), getWidth(), roundToInt (0.2f * h));

    // Scales the font by the ratio of the new height to the last one, e.g. 16 at height 100
    // becomes 8 at height 50.
    if (referenceHeight > 0.0f)
        font.setHeight (font.getHeight() * h / referenceHeight);

    referenceHeight = h;
    // The label is given the rescaled font, since it keeps its own copy.
    label.setFont (font);
}

void IntParameterKnob::mouseDown (const MouseEvent& e)
{
    if (ControlMenu::isMenuClick (e))
        controlMenu.show (parameterIndex);
}

String IntParameterKnob::getTooltip()
{
    return ControlTooltip::forParameter (parameters, parameterIndex);
}

int IntParameterKnob::toWholeNumber (float normalised) const
{
    return parameters.getParameterRecord (parameterIndex).toWhole (normalised);
}

void IntParameterKnob::poll()
{
    if (needsDefault)
    {
        // The double-click target is the default's whole number, so it falls on one of the
        // slider's steps.
        slider.setDoubleClickReturnValue (true, toWholeNumber (parameters.getParameterRecord (parameterIndex).getDefaultNormalised()));
        needsDefault = false;
    }

    slider.setValue (toWholeNumber (parameters.getParameterValue (parameterIndex)), dontSendNotification);

    // The text follows from the real value alone; an unchanged value needs no new text.
    const float real = parameters.getParameterRecord (parameterIndex).getRealValue();

    // textShownFor starts as NaN, which compares unequal to every float, so the first poll always
    // sets the text.
    if (real != textShownFor)
    {
        label.setText (parameters.getParameterValueText (parameterIndex), dontSendNotification);
        textShownFor = real;
    }

    // The module takes the modulated value's whole number, as the knob shows its own.
    const float modulated = parameters.getModulatedValue (parameterIndex);
    // A NaN modulated value is passed to the arc as it is. Otherwise its whole number becomes a 0
    // to 1 position on the slider, e.g. 3 with a maximum of 6 gives 0.5.
    const float position = std::isnan (modulated) ? modulated : (float) slider.valueToProportionOfLength (toWholeNumber (modulated));

    const auto changed = modulationArc.update (position, slider);

    // Repaints only the area the arc's change covers.
    if (! changed.isEmpty())
        repaint (changed);
}

void IntParameterKnob::paintOverChildren (Graphics& g)
{
    modulationArc.draw (g, slider);
}

void IntParameterKnob::sliderValueChanged (Slider* changed)
{
    if (changed != &slider)
        return;

    const auto& record = parameters.getParameterRecord (parameterIndex);
    // The slider's whole number goes back through the record to the normalised value the edit
    // takes.
    parameters.applyParameterEdit (parameterIndex, record.normalisedForWhole ((int) slider.getValue()));
}
