/*
 * Builds an LFO panel and keeps it in step with the processor. The constructor resolves the LFO's
 * parameters and routings once. It styles the SYNC and x 100 switches, wires them to
 * buttonClicked, and starts polling. A click writes the switch's new state as a 0 or 1 edit. poll
 * reads both values back and sets the switches without notifications, so no edit loops back. The
 * synced and free rate knobs share bounds, and showRateControlFor keeps exactly one of them
 * visible, both after a click and on each poll.
 */
#include "LfoComponent.h"
#include "../../params/ParameterTable.h"
#include "../../plugin/ParameterAccess.h"
#include "../../plugin/RandomExclusions.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "RandomExclusionMenuItem.h"

using namespace juce;

namespace
{
// Maps the panel number to a zero-based LFO: 1 to 3 become 0 to 2, and anything else, such as 4, 0
// or 7, becomes 3.
int lfoFor (int lfoNumber)
{
    return (lfoNumber >= 1 && lfoNumber <= 3) ? lfoNumber - 1 : 3;
}

ModRouting waveRoutingOf (int lfo) { return *ParameterTable::routingOf (ParamIndex::lfoWave (lfo)); }
ModRouting rateRoutingOf (int lfo) { return *ParameterTable::routingOf (ParamIndex::lfoRate (lfo)); }

// Each switch shows no text of its own. The caption label under it, at the same bounds, carries
// the word, and the switch's colours mark whether it is on or off.
void styleSwitch (TextButton& button)
{
    button.setButtonText ({});
    button.setColour (TextButton::buttonColourId, Colour (MorvantaLook::accent));
    button.setColour (TextButton::buttonOnColourId, Colour (MorvantaLook::accentHalf));
    button.setColour (TextButton::textColourOnId, Colour (MorvantaLook::accent));
    button.setColour (TextButton::textColourOffId, Colour (MorvantaLook::accent));
}
} // namespace

// Every initializer below calls lfoFor again, so the parameters, routings and lock module all
// refer to the same clamped LFO.
LfoComponent::LfoComponent (ParameterAccess& parameterAccess, int lfoNumber, const String& title)
    : parameters (parameterAccess),
      syncParameter (ParamIndex::lfoSync (lfoFor (lfoNumber))),
      multiplyParameter (ParamIndex::lfoRateMultiply (lfoFor (lfoNumber))),
      sourceTag (title),
      waveTarget (parameterAccess, ParameterTable::modulationSourceIndex (waveRoutingOf (lfoFor (lfoNumber)))),
      rateTarget (parameterAccess, ParameterTable::modulationSourceIndex (rateRoutingOf (lfoFor (lfoNumber)))),
      waveDepth (parameterAccess, ParameterTable::modulationDepthIndex (waveRoutingOf (lfoFor (lfoNumber)))),
      rateDepth (parameterAccess, ParameterTable::modulationDepthIndex (rateRoutingOf (lfoFor (lfoNumber)))),
      waveKnob (parameterAccess, ParamIndex::lfoWave (lfoFor (lfoNumber)), "Wave"),
      rateKnob (parameterAccess, ParamIndex::lfoRate (lfoFor (lfoNumber)), "Rate"),
      syncedRateKnob (parameterAccess, ParamIndex::lfoSyncedRate (lfoFor (lfoNumber)), "Rate"),
      lockMark (parameterAccess.getRandomExclusions(), *RandomExclusions::moduleOfParameter (ParamIndex::lfoWave (lfoFor (lfoNumber))))
{
    setName ("Lfo Component");
    const int lfo = lfoFor (lfoNumber);

    // Each caption is added before its switch, so the switch, given the same bounds in resized,
    // lies on top and takes the clicks.
    MorvantaLook::setUpCaption (multLabel, Colour (MorvantaLook::accent));
    addAndMakeVisible (multLabel);
    styleSwitch (multButton);
    multButton.addListener (this);
    addAndMakeVisible (multButton);

    MorvantaLook::setUpCaption (syncLabel, Colour (MorvantaLook::accent));
    addAndMakeVisible (syncLabel);
    styleSwitch (syncButton);
    syncButton.addListener (this);
    addAndMakeVisible (syncButton);

    for (auto* menu : { &waveKnob.getControlMenu(), &rateKnob.getControlMenu(), &syncedRateKnob.getControlMenu() })
        menu->setExtraItems (RandomExclusionMenuItem::forKnobs (parameterAccess.getRandomExclusions()));

    addAndMakeVisible (waveKnob);
    addAndMakeVisible (rateKnob);
    addAndMakeVisible (syncedRateKnob);
    addAndMakeVisible (sourceTag);

    // The tag's name follows the clamped LFO rather than the title, so a number of 5 still yields
    // "Src_Lfo4".
    sourceTag.setName ("Src_Lfo" + String (lfo + 1));
    addChildComponent (lockMark); // over the tag; it shows itself while the module is locked

    addAndMakeVisible (waveTarget);
    addAndMakeVisible (waveDepth);
    addAndMakeVisible (rateTarget);
    addAndMakeVisible (rateDepth);

    setSize (200, 140);
    referenceHeight = 140.0f;
    referenceFontHeight = 12.0f;
    font = Font (Font::getDefaultSansSerifFontName(), 12.0f, Font::plain);
    multLabel.setFont (font);
    syncLabel.setFont (font);

    // Clicking flips the toggle state before buttonClicked runs, so buttonClicked reads the new
    // state.
    multButton.setClickingTogglesState (true);
    syncButton.setClickingTogglesState (true);

    // Polling starts only once every control exists, because poll touches the switches and both
    // rate knobs.
    startPolling();
}

LfoComponent::~LfoComponent()
{
    // Polling stops first so that no poll runs while the panel is being torn down.
    stopPolling();
    multButton.removeListener (this);
    syncButton.removeListener (this);
}

void LfoComponent::buttonClicked (Button* button)
{
    if (button != &multButton && button != &syncButton)
        return;

    // The x 100 switch writes the multiply parameter and SYNC writes the sync parameter. On is
    // sent as 1 and off as 0.
    const int parameter = button == &multButton ? multiplyParameter : syncParameter;
    const bool on = button->getToggleState();
    parameters.applyParameterEdit (parameter, on ? 1.0f : 0.0f);

    // The rate knob is swapped at once, rather than on the next poll.
    if (button == &syncButton)
        showRateControlFor (on);
}

void LfoComponent::poll()
{
    // Any nonzero value counts as on. dontSendNotification keeps these updates from reaching
    // buttonClicked, which would otherwise apply the value again as an edit.
    syncButton.setToggleState (parameters.getParameterValue (syncParameter) != 0.0f, dontSendNotification);
    multButton.setToggleState (parameters.getParameterValue (multiplyParameter) != 0.0f, dontSendNotification);
    // The rate control follows the polled sync state, so sync changes made elsewhere, such as by a
    // preset, are also reflected here.
    showRateControlFor (syncButton.getToggleState());
}

void LfoComponent::showRateControlFor (bool synced)
{
    syncedRateKnob.setVisible (synced);
    rateKnob.setVisible (! synced);
}

void LfoComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    // The x 100 switch sits below SYNC in the middle column, between the wave and rate knobs.
    const auto multArea = proportionalBounds (w, h, 0.4f, 0.45f, 0.2f, 0.12f);
    multLabel.setBounds (multArea);
    multButton.setBounds (multArea);

    const auto syncArea = proportionalBounds (w, h, 0.4f, 0.2f, 0.2f, 0.12f);
    syncLabel.setBounds (syncArea);
    syncButton.setBounds (syncArea);

    waveKnob.setBounds (proportionalBounds (w, h, 0.05f, 0.2f, 0.3f, 0.45f));
    rateKnob.setBounds (proportionalBounds (w, h, 0.65f, 0.2f, 0.3f, 0.45f));
    // The synced rate knob copies the free rate knob's bounds, so it must be set after that knob.
    syncedRateKnob.setBounds (rateKnob.getBounds());

    sourceTag.setBounds (proportionalBounds (w, h, 0.0f, 0.0f, 1.0f, 0.15f));
    // This is set after the tag, because the lock mark's bounds derive from the tag's.
    lockMark.setBounds (RandomLockMark::boundsInHeader (sourceTag.getBounds()));
    waveTarget.setBounds (proportionalBounds (w, h, 0.05f, 0.7f, 0.3f, 0.1f));
    waveDepth.setBounds (proportionalBounds (w, h, 0.05f, 0.85f, 0.3f, 0.1f));
    rateTarget.setBounds (proportionalBounds (w, h, 0.65f, 0.7f, 0.3f, 0.1f));
    rateDepth.setBounds (proportionalBounds (w, h, 0.65f, 0.85f, 0.3f, 0.1f));

    // Rescales the 12-point reference font from the 140-pixel reference height to the current
    // height, for both captions.
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) h);
    multLabel.setFont (font);
    syncLabel.setFont (font);
}

void LfoComponent::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
}
