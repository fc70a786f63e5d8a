/*
 * Shows and edits one parameter through a transparent rotary slider laid over a caption label that
 * shows the value text. The poller calls poll. It does nothing unless pollDue is set or the count
 * of stored values or the modulation view's count of changes has moved. Otherwise it copies the
 * value into the slider, re-formats the text only for a new real value, and moves the live level
 * bar, repainting only what changed. A drag reaches sliderValueChanged, which writes the edit back
 * through ParameterAccess.
 */
#include "ModDepthComponent.h"
#include "../engine/ModulationView.h"
#include "../plugin/ParameterAccess.h"
#include "ControlTooltip.h"
#include "FontScaling.h"
#include "MorvantaLook.h"

using namespace juce;

ModDepthComponent::ModDepthComponent (ParameterAccess& parameterAccess, int index)
    : parameters (parameterAccess), parameterIndex (index)
{
    setName ("Mod Depth Component");

    addAndMakeVisible (label);
    MorvantaLook::setUpCaption (label, Colour (MorvantaLook::accent));
    label.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));

    addAndMakeVisible (slider);
    // The slider works in the parameter's normalised 0 to 1 value, the scale that poll reads and
    // sliderValueChanged writes.
    slider.setRange (0.0, 1.0, 0.001);
    slider.setSliderStyle (Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (Slider::NoTextBox, true, 80, 20);

    // The slider only takes the drags; the label underneath shows the value.
    slider.setColour (Slider::thumbColourId, Colour (0x00bbbbff));
    slider.setColour (Slider::trackColourId, Colour (0x00ffffff));
    slider.setColour (Slider::rotarySliderFillColourId, Colour (0x000000ff));
    slider.setColour (Slider::rotarySliderOutlineColourId, Colour (0x00000000));
    slider.setColour (Slider::textBoxTextColourId, Colour (0x00000000));
    slider.setColour (Slider::textBoxBackgroundColourId, Colour (0x00ffffff));
    slider.setColour (Slider::textBoxHighlightColourId, Colour (0x001111ee));
    slider.setColour (Slider::textBoxOutlineColourId, Colour (0x00808080));

    slider.addListener (this);
    // The tooltip is asked for each time the pointer rests, so it shows the value at that moment.
    slider.onMenuClick = [this]
    { controlMenu.show (parameterIndex); };
    slider.tooltipText = [this]
    { return ControlTooltip::forParameter (parameters, parameterIndex); };

    referenceHeight = 20.0f;
    referenceFontHeight = 14.0f;
    setSize (50, 20);
    font = Font (Font::getDefaultSansSerifFontName(), 14.0f, Font::plain);
    label.setFont (font);

    // The double-click default is read from the parameter's record by the first poll.
    needsDefault = true;
    startPolling();
}

ModDepthComponent::~ModDepthComponent()
{
    stopPolling();
    slider.removeListener (this);
}

void ModDepthComponent::resized()
{
    label.setBounds (getLocalBounds());
    slider.setBounds (getLocalBounds());
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
    label.setFont (font);

    // The next poll places the level bar for the new size.
    levelBar = {};
    // A resize changes no count, so pollDue forces the next poll to recompute the bar; with
    // levelBar empty, any bar it computes counts as new and is drawn.
    pollDue = true;
}

void ModDepthComponent::showLiveLevelOf (const ModulationView& view, int routing)
{
    modulation = &view;
    levelRouting = routing;
    // Forces the next poll to run even though no count has moved, so the bar shows at once.
    pollDue = true;
}

void ModDepthComponent::poll()
{
    // 69 fields poll at all times: while no value is stored and no modulation moves,
    // there is nothing new to show. The counts are read before the values they cover.
    const auto stores = PluginParameter::valuesStored();
    const auto changes = modulation != nullptr ? modulation->changes() : 0;

    if (! pollDue && stores == storesSeen && changes == changesSeen)
        return;

    pollDue = false;
    storesSeen = stores;
    changesSeen = changes;

    if (needsDefault)
    {
        slider.setDoubleClickReturnValue (true, parameters.getParameterRecord (parameterIndex).getDefaultNormalised());
        needsDefault = false;
    }

    // Without dontSendNotification, this would call sliderValueChanged and write the polled value
    // back as an edit.
    slider.setValue (parameters.getParameterValue (parameterIndex), dontSendNotification);

    // The text follows from the real value alone; an unchanged value is not formatted again.
    const float real = parameters.getParameterRecord (parameterIndex).getRealValue();

    if (real != textShownFor)
    {
        label.setText (parameters.getParameterValueText (parameterIndex), dontSendNotification);
        textShownFor = real;
    }

    if (modulation == nullptr)
        return;

    const auto bar = barFor (modulation->liveLevel (levelRouting));

    if (bar != levelBar)
    {
        // One repaint covers the old bar, which is erased, and the new one. With old {20,17,5,2}
        // and new {25,17,10,2}, it repaints {20,17,15,2}.
        repaint (levelBar.getUnion (bar));
        levelBar = bar;
    }
}

Rectangle<int> ModDepthComponent::barFor (float level) const
{
    // NaN means no level, which gives an empty bar, so nothing is drawn.
    if (std::isnan (level))
        return {};

    // Inside the one-pixel frame, two pixels high; a still modulation shows its middle.
    const int half = jmax (0, getWidth() / 2 - 1);
    // For a width of 50 and a height of 20, half is 24. A level of 0.5 gives length 12 and
    // {25,17,12,2}; -0.5 gives {13,17,12,2}; a level of 0 still gives length 1; 3.0 is capped at
    // 24.
    const int length = jmax (1, roundToInt (jmin (1.0f, std::abs (level)) * (float) half));
    const int middle = getWidth() / 2;
    const int x = level < 0.0f ? middle - length : middle;
    return { x, getHeight() - 3, length, 2 };
}

void ModDepthComponent::paintOverChildren (Graphics& g)
{
    if (levelBar.isEmpty())
        return;

    g.setColour (Colour (MorvantaLook::accent));
    g.fillRect (levelBar);
}

void ModDepthComponent::sliderValueChanged (Slider* changed)
{
    // Only the field's own slider carries an edit.
    if (changed != &slider)
        return;

    parameters.applyParameterEdit (parameterIndex, (float) slider.getValue());
}
