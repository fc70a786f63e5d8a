/*
 * Builds a Mixer's panel: a source tag, two source lists bound to the mixer's Source A and Source
 * B parameters, and a Mix knob with its modulation target and depth controls. The constructor
 * works out every parameter index from the mixer number. Poll and comboBoxChanged do nothing until
 * processor is set. attachProcessor hands the processor on to the knob and the modulation slot,
 * and starts their polling. Each poll copies the source parameters into the lists, and a list
 * change goes back to the processor as a parameter edit.
 */
#include "MixerComponent.h"
#include "../../plugin/MorvantaAudioProcessor.h"
#include "../../plugin/ParameterTable.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "SourceList.h"

using namespace juce;

namespace
{
int mixerFor (int mixerNumber)
{
    // Maps mixer numbers 1 to 3 to indexes 0 to 2; any other number, 0 or 7 included, maps to
    // index 3.
    return (mixerNumber >= 1 && mixerNumber <= 3) ? mixerNumber - 1 : 3;
}

// The Mixers' Mix parameters are the last four modulation targets.
int mixTargetOf (int mixer) { return 27 + mixer; }
} // namespace

MixerComponent::MixerComponent (int mixerNumber, const String& title)
    : sourceTag (title),
      mixTarget (ParameterTable::modulationSourceIndex (mixTargetOf (mixerFor (mixerNumber)))),
      mixDepth (ParameterTable::modulationDepthIndex (mixTargetOf (mixerFor (mixerNumber)))),
      sourceAParameter (ParamIndex::mixerSourceA (mixerFor (mixerNumber))),
      sourceBParameter (ParamIndex::mixerSourceB (mixerFor (mixerNumber))),
      mixKnob (ParamIndex::mixerMix (0), "Mix")
{
    setName ("Mixer Component");

    addAndMakeVisible (mixKnob);

    for (auto* box : { &sourceABox, &sourceBBox })
    {
        addAndMakeVisible (*box);
        SourceList::setUp (*box, *this);
    }

    addAndMakeVisible (sourceTag);
    // The tag's name counts from 1: mixer number 2 gets "Src_Mixer2", and any out-of-range number
    // gets "Src_Mixer4".
    sourceTag.setName ("Src_Mixer" + String (mixerFor (mixerNumber) + 1));
    // Moves the knob onto this mixer's own Mix parameter, e.g. mixer number 3 uses mixerMix (2).
    mixKnob.parameterIndex = ParamIndex::mixerMix (mixerFor (mixerNumber));

    addAndMakeVisible (mixTarget);
    addAndMakeVisible (mixDepth);

    setSize (200, 140);

    for (auto* box : { &sourceABox, &sourceBBox })
        box->setColour (ComboBox::textColourId, Colour (MorvantaLook::accent));

    startPolling();
}

MixerComponent::~MixerComponent()
{
    stopPolling();
    sourceABox.removeListener (this);
    sourceBBox.removeListener (this);
}

void MixerComponent::attachProcessor()
{
    mixKnob.processor = processor;
    mixTarget.processor = processor;
    // The target and depth controls begin polling only once they hold the processor.
    mixTarget.startPolling();
    mixDepth.processor = processor;
    mixDepth.startPolling();
}

void MixerComponent::comboBoxChanged (ComboBox* box)
{
    // Ignores changes made before a processor is set, and changes from any box but the two source
    // lists.
    if (processor == nullptr || (box != &sourceABox && box != &sourceBBox))
        return;

    const int parameter = box == &sourceABox ? sourceAParameter : sourceBParameter;
    // SourceList turns the selected entry into the value stored in this list's source parameter.
    processor->applyParameterEdit (parameter, SourceList::valueOfSelection (*box));
}

void MixerComponent::poll()
{
    // Nothing to show until a processor is set.
    if (processor == nullptr)
        return;

    SourceList::showValue (sourceABox, processor->getParameter (sourceAParameter));
    SourceList::showValue (sourceBBox, processor->getParameter (sourceBParameter));
}

void MixerComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    // Each child gets fractions of the panel's width and height, so the layout scales with the
    // panel: the lists sit on the left, and the knob and its modulation slot on the right.
    sourceTag.setBounds (proportionalBounds (w, h, 0.0f, 0.0f, 1.0f, 0.15f));
    sourceABox.setBounds (proportionalBounds (w, h, 0.05f, 0.25f, 0.55f, 0.12f));
    sourceBBox.setBounds (proportionalBounds (w, h, 0.05f, 0.7f, 0.55f, 0.12f));
    mixKnob.setBounds (proportionalBounds (w, h, 0.65f, 0.2f, 0.3f, 0.45f));
    mixTarget.setBounds (proportionalBounds (w, h, 0.65f, 0.7f, 0.3f, 0.1f));
    mixDepth.setBounds (proportionalBounds (w, h, 0.65f, 0.85f, 0.3f, 0.1f));
}

void MixerComponent::paint (Graphics& g)
{
    // Black background with a one-pixel border in the accent colour.
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    g.drawRect (getLocalBounds(), 1);
}
