/*
 * Binds a rotary knob to one continuous parameter in its normalised 0 to 1 range, with a caption
 * strip drawn beneath it. The constructor sets up the slider's range, colours and callbacks, then
 * starts polling. Each poll reads the exact default once, copies the parameter's value into the
 * slider without notification, and moves the modulation arc. A user's move reaches the processor
 * through sliderValueChanged, and resized scales the caption font with the height. A right-button
 * release on a Buffer Size knob opens a tempo menu, and applyTempoMenuChoice turns its choice into
 * a buffer length.
 */
#include "FloatParameterKnob.h"
#include "../../plugin/ParameterAccess.h"
#include "../ControlTooltip.h"

using namespace juce;

FloatParameterKnob::FloatParameterKnob (ParameterAccess& parameterAccess, int index, const String& captionText)
    : parameterIndex (index), parameters (parameterAccess)
{
    setName ("Float Parameter Knob");

    addAndMakeVisible (slider);
    // Steps of 0.001, except that the parameter's exact default stays reachable: snapping
    // it would move a double-click off the default (Repeats 3 would become 2).
    slider.setNormalisableRange ({ 0.0, 1.0, [] (double start, double end, double v)
                                   { return start + v * (end - start); },
                                   [] (double start, double end, double v)
                                   { return (v - start) / (end - start); },
                                   [this] (double start, double end, double v)
                                   {
                                       // The exact default is kept out of the snapping, so the
                                       // double-click value set in poll lands unrounded. Until the
                                       // first poll exactDefault is -1, which no value in 0 to 1
                                       // equals.
                                       if (v == exactDefault)
                                           return v;
                                       // Rounds to the nearest 0.001 step counted from start, e.g.
                                       // 0.12345 becomes 0.123, then clamps so that rounding
                                       // cannot leave the range.
                                       return jlimit (start, end, start + 0.001 * std::round ((v - start) / 0.001));
                                   } });
    slider.setSliderStyle (Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (Slider::NoTextBox, true, 0, 0);

    for (auto id : { Slider::thumbColourId, Slider::trackColourId, Slider::rotarySliderFillColourId, Slider::rotarySliderOutlineColourId })
        slider.setColour (id, Colour (MorvantaLook::accent));

    slider.addListener (this);
    slider.onMenuClick = [this]
    { controlMenu.show (parameterIndex); };
    slider.tooltipText = [this]
    { return getTooltip(); };

    setSize (100, 100);
    // The font's 16 points belong to this reference height; resized scales the font by the ratio
    // of each new height to it.
    referenceHeight = 100.0f;
    font = Font (Font::getDefaultSansSerifFontName(), 16.0f, Font::plain);
    caption = captionText;
    // The parameter record's default is read on the first poll rather than here.
    needsDefault = true;

    look.setColour (PopupMenu::headerTextColourId, Colour (MorvantaLook::accent));

    startPolling();
}

FloatParameterKnob::~FloatParameterKnob()
{
    stopPolling();
    slider.removeListener (this);
}

Rectangle<int> FloatParameterKnob::getCaptionArea() const
{
    const auto h = (float) getHeight();
    // The bottom fifth of the knob, under the slider's top four fifths set in resized; at height
    // 100 the strip starts at y 80 and is 20 high.
    return { 0, roundToInt (0.8f * h), getWidth(), roundToInt (0.2f * h) };
}

void FloatParameterKnob::resized()
{
    const auto h = (float) getHeight();
    slider.setBounds (0, 0, getWidth(), roundToInt (0.8f * h));

    // Scales from the current font, e.g. 16 at height 100 becomes 24 at height 150; the guard
    // stops a zero reference from dividing.
    if (referenceHeight > 0.0f)
        font.setHeight (font.getHeight() * h / referenceHeight);

    // The new height becomes the reference, so the next resize scales the current font rather than
    // the first one.
    referenceHeight = h;
}

void FloatParameterKnob::paint (Graphics& g)
{
    const auto area = getCaptionArea();

    g.setColour (Colour (MorvantaLook::accent));
    g.drawRect (area, 1);
    g.setFont (font);
    g.drawText (caption, area, Justification::centred, true);
}

void FloatParameterKnob::paintOverChildren (Graphics& g)
{
    modulationArc.draw (g, slider);
}

void FloatParameterKnob::poll()
{
    // Reads the default once and keeps it both as the double-click target and as the value the
    // snap function lets through.
    if (needsDefault)
    {
        exactDefault = parameters.getParameterRecord (parameterIndex).getDefaultNormalised();
        slider.setDoubleClickReturnValue (true, exactDefault);
        needsDefault = false;
    }

    // Setting an unchanged value is a no-op inside the slider, so an idle knob never repaints.
    slider.setValue (parameters.getParameterValue (parameterIndex), dontSendNotification);

    // The slider works in the normalised range, so a modulated value is its own position.
    const auto changed = modulationArc.update (parameters.getModulatedValue (parameterIndex), slider);

    // Repaints only the area the arc's change covers; an empty rectangle means the arc did not
    // move.
    if (! changed.isEmpty())
        repaint (changed);
}

void FloatParameterKnob::sliderValueChanged (Slider* changed)
{
    if (changed != &slider)
        return;

    // Sends the normalised value on. Poll's own setValue uses dontSendNotification, so it never
    // comes back through here.
    parameters.applyParameterEdit (parameterIndex, (float) slider.getValue());
}

String FloatParameterKnob::getTooltip()
{
    return ControlTooltip::forParameter (parameters, parameterIndex);
}

void FloatParameterKnob::mouseDown (const MouseEvent& e)
{
    // The caption strip: the right button of a Buffer Size knob is its tempo menu's.
    if (ControlMenu::isMenuClick (e) && ! (isBufferSizeKnob() && e.mods.isRightButtonDown()))
        controlMenu.show (parameterIndex);
}

void FloatParameterKnob::mouseUp (const MouseEvent& e)
{
    // Only a right-button release on one of the two Buffer Size knobs opens the tempo menu; every
    // other click is handled in mouseDown.
    if (! isBufferSizeKnob() || ! e.mods.isRightButtonDown())
        return;

    PopupMenu menu;
    menu.setLookAndFeel (&look);

    const char* texts[] = { "1 Bar", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

    // Item ids run 1 to 7, one above each text's index, because 0 is what show returns when the
    // menu is dismissed.
    for (int i = 0; i < 7; ++i)
        menu.addItem (i + 1, texts[i]);

    // show blocks until the menu closes and returns the chosen id, or 0 if dismissed, which
    // applyTempoMenuChoice ignores.
    applyTempoMenuChoice (menu.show());
}

void FloatParameterKnob::applyTempoMenuChoice (int itemId)
{
    if (! isBufferSizeKnob() || itemId < 1 || itemId > 7)
        return;

    // The first Buffer Size parameter is buffer 1; the other is buffer 2.
    const int bufferNumber = parameterIndex == ParamIndex::bufferSize (0) ? 1 : 2;
    // Maps each item to the odd number 2 * id + 1: "1 Bar" (id 1) gives 3, "1/64" (id 7) gives 15.
    parameters.setBufferSizeFromNote (bufferNumber, 2 * itemId + 1);
}
