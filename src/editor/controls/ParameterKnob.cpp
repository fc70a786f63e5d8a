#include "ParameterKnob.h"
#include "../../plugin/ParameterAccess.h"
#include "../ControlTooltip.h"
#include "../FontScaling.h"
#include <iterator>

using namespace juce;

namespace
{
/** The kinds whose values have names, which a knob shows by name in its label. */
bool hasNamedValues (int parameterIndex)
{
    const auto kind = ParameterTable::spec (parameterIndex).kind;
    return kind == ParameterKind::wave || kind == ParameterKind::syncedRate;
}

/** The tempo menu's lengths, in item order from id 1; id k picks synced-rate index 2k + 1. */
const char* const tempoMenuTexts[] = { "1 Bar", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
constexpr int numTempoMenuItems = (int) std::size (tempoMenuTexts);
} // namespace

ParameterKnob::ParameterKnob (ParameterAccess& parameterAccess, int index, const String& captionText)
    : parameterIndex (index), parameters (parameterAccess), wholeNumbers (hasNamedValues (index)), caption (captionText)
{
    setName (wholeNumbers ? "Int Parameter Knob" : "Float Parameter Knob");

    addAndMakeVisible (slider);

    if (wholeNumbers)
    {
        const auto& record = parameters.getParameterRecord (parameterIndex);
        slider.setRange ((double) record.getMinValue(), (double) record.getMaxValue(), 1.0);
    }
    else
    {
        setUpContinuousSlider();
    }

    slider.setSliderStyle (Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (Slider::NoTextBox, true, 0, 0);

    for (auto id : { Slider::thumbColourId, Slider::trackColourId, Slider::rotarySliderFillColourId, Slider::rotarySliderOutlineColourId })
        slider.setColour (id, Colour (MorvantaLook::accent));

    slider.addListener (this);
    slider.onMenuClick = [this]
    { controlMenu.show (parameterIndex); };
    slider.tooltipText = [this]
    { return getTooltip(); };

    font = Font (Font::getDefaultSansSerifFontName(), referenceFontHeight, Font::plain);

    if (wholeNumbers)
    {
        addAndMakeVisible (label);
        // Presses and the pointer's rest on the caption belong to the knob: its menu, its tooltip.
        label.setInterceptsMouseClicks (false, false);
        MorvantaLook::setUpCaption (label, Colour (MorvantaLook::accent));
        label.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));
        label.setFont (font);
        label.setText (caption, dontSendNotification);
    }

    setSize (100, 100);
    look.setColour (PopupMenu::headerTextColourId, Colour (MorvantaLook::accent));

    startPolling();
}

ParameterKnob::~ParameterKnob()
{
    stopPolling();
    slider.removeListener (this);
}

void ParameterKnob::setUpContinuousSlider()
{
    // Steps of 0.001, except that the parameter's exact default stays reachable: snapping
    // it would move a double-click off the default (Repeats 3 would become 2).
    slider.setNormalisableRange ({ 0.0, 1.0, [] (double start, double end, double v)
                                   { return start + v * (end - start); },
                                   [] (double start, double end, double v)
                                   { return (v - start) / (end - start); },
                                   [this] (double start, double end, double v)
                                   {
                                       if (v == exactDefault)
                                           return v;
                                       return jlimit (start, end, start + 0.001 * std::round ((v - start) / 0.001));
                                   } });
}

Rectangle<int> ParameterKnob::getCaptionArea() const
{
    const auto h = (float) getHeight();
    return { 0, roundToInt (0.8f * h), getWidth(), roundToInt (0.2f * h) };
}

void ParameterKnob::resized()
{
    const auto h = (float) getHeight();
    slider.setBounds (0, 0, getWidth(), roundToInt (0.8f * h));
    rescaleFont (font, referenceFontHeight, referenceHeight, h);

    if (wholeNumbers)
    {
        label.setBounds (getCaptionArea());
        label.setFont (font);
    }
}

void ParameterKnob::paint (Graphics& g)
{
    if (wholeNumbers)
        return; // the label is the caption strip

    const auto area = getCaptionArea();

    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, area, 1);
    g.setFont (font);
    g.drawText (caption, area, Justification::centred, true);
}

void ParameterKnob::paintOverChildren (Graphics& g)
{
    modulationArc.draw (g, slider);
}

double ParameterKnob::sliderValueFor (float normalised) const
{
    // A whole-number knob shows the whole number the module takes for the value.
    if (wholeNumbers)
        return (double) parameters.getParameterRecord (parameterIndex).toWhole (normalised);

    return (double) normalised;
}

void ParameterKnob::poll()
{
    if (needsDefault)
    {
        exactDefault = sliderValueFor (parameters.getParameterRecord (parameterIndex).getDefaultNormalised());
        slider.setDoubleClickReturnValue (true, exactDefault);
        needsDefault = false;
    }

    // Setting an unchanged value is a no-op inside the slider, so an idle knob never repaints.
    slider.setValue (sliderValueFor (parameters.getParameterValue (parameterIndex)), dontSendNotification);

    if (wholeNumbers)
        showValueText();

    const float modulated = parameters.getModulatedValue (parameterIndex);
    const float position = std::isnan (modulated) ? modulated : (float) slider.valueToProportionOfLength (sliderValueFor (modulated));
    const auto changed = modulationArc.update (position, slider);

    if (! changed.isEmpty())
        repaint (changed);
}

void ParameterKnob::showValueText()
{
    // The text follows from the real value alone; an unchanged value needs no new text.
    const float real = parameters.getParameterRecord (parameterIndex).getRealValue();

    if (real != textShownFor)
    {
        label.setText (parameters.getParameterValueText (parameterIndex), dontSendNotification);
        textShownFor = real;
    }
}

void ParameterKnob::sliderValueChanged (Slider* changed)
{
    if (changed != &slider)
        return;

    if (wholeNumbers)
        parameters.applyParameterEdit (parameterIndex, parameters.getParameterRecord (parameterIndex).normalisedForWhole ((int) slider.getValue()));
    else
        parameters.applyParameterEdit (parameterIndex, (float) slider.getValue());
}

String ParameterKnob::getTooltip()
{
    return ControlTooltip::forParameter (parameters, parameterIndex);
}

void ParameterKnob::mouseDown (const MouseEvent& e)
{
    // The caption strip: the right button of a knob that takes note lengths is its tempo menu's.
    if (ControlMenu::isMenuClick (e) && ! (takesNoteLength() && e.mods.isRightButtonDown()))
        controlMenu.show (parameterIndex);
}

void ParameterKnob::mouseUp (const MouseEvent& e)
{
    if (! takesNoteLength() || ! e.mods.isRightButtonDown())
        return;

    PopupMenu menu;
    menu.setLookAndFeel (&look);

    for (int i = 0; i < numTempoMenuItems; ++i)
        menu.addItem (i + 1, tempoMenuTexts[i]);

    applyTempoMenuChoice (menu.show());
}

void ParameterKnob::applyTempoMenuChoice (int itemId)
{
    if (! takesNoteLength() || itemId < 1 || itemId > numTempoMenuItems)
        return;

    const int bufferNumber = parameterIndex == ParamIndex::bufferSize (0) ? 1 : 2;
    parameters.setBufferSizeFromNote (bufferNumber, 2 * itemId + 1);
}
