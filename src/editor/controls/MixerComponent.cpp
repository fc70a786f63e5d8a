/*
 * Builds a Mixer panel on top of the shared source-pair panel. It passes the clamped mixer's
 * source tag name and its two source parameters to the base class. It adds the Mix knob with its
 * modulation target and depth, placed in the right-hand column.
 */
#include "MixerComponent.h"
#include "../../params/ParameterTable.h"
#include "../../plugin/ParameterAccess.h"
#include "../FontScaling.h"
#include "RandomExclusionMenuItem.h"

using namespace juce;

namespace
{
// Maps the panel number to a zero-based mixer: 1 to 3 become 0 to 2, and any other value becomes
// 3.
int mixerFor (int mixerNumber)
{
    return (mixerNumber >= 1 && mixerNumber <= 3) ? mixerNumber - 1 : 3;
}

ModRouting mixRoutingOf (int mixer) { return *ParameterTable::routingOf (ParamIndex::mixerMix (mixer)); }
} // namespace

MixerComponent::MixerComponent (ParameterAccess& parameters, int mixerNumber, const String& title)
    : SourcePairPanel (parameters, title, "Src_Mixer" + String (mixerFor (mixerNumber) + 1), ParamIndex::mixerSourceA (mixerFor (mixerNumber)), ParamIndex::mixerSourceB (mixerFor (mixerNumber))),
      mixTarget (parameters, ParameterTable::modulationSourceIndex (mixRoutingOf (mixerFor (mixerNumber)))),
      mixDepth (parameters, ParameterTable::modulationDepthIndex (mixRoutingOf (mixerFor (mixerNumber)))),
      mixKnob (parameters, ParamIndex::mixerMix (mixerFor (mixerNumber)), "Mix")
{
    setName ("Mixer Component");

    mixKnob.getControlMenu().setExtraItems (RandomExclusionMenuItem::forKnobs (parameters.getRandomExclusions()));
    addAndMakeVisible (mixKnob);
    addAndMakeVisible (mixTarget);
    addAndMakeVisible (mixDepth);

    setSize (200, 140);
}

void MixerComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    // The source lists are laid out by the base class. Here they get 0.05, where Multiplier panels
    // pass 0.225, leaving the 0.65 column to the Mix knob, its target and its depth.
    layOutSources (0.05f);
    mixKnob.setBounds (proportionalBounds (w, h, 0.65f, 0.2f, 0.3f, 0.45f));
    mixTarget.setBounds (proportionalBounds (w, h, 0.65f, 0.7f, 0.3f, 0.1f));
    mixDepth.setBounds (proportionalBounds (w, h, 0.65f, 0.85f, 0.3f, 0.1f));
}
