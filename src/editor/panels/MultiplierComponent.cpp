/*
 * Builds a Multiplier's panel: a source tag over two source lists bound to the multiplier's Source
 * A and Source B parameters. Each poll copies both parameters into the lists, and a change in
 * either list goes back to the processor as a parameter edit. Both do nothing while processor is
 * null.
 */
#include "MultiplierComponent.h"
#include "../../plugin/MorvantaAudioProcessor.h"
#include "../../plugin/ParameterTable.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "SourceList.h"

using namespace juce;

MultiplierComponent::MultiplierComponent (int multiplierNumber, const String& title)
    : sourceTag (title),
      sourceAParameter (multiplierNumber == 1 ? ParamIndex::Multiplier1_SourceA : ParamIndex::Multiplier2_SourceA),
      sourceBParameter (multiplierNumber == 1 ? ParamIndex::Multiplier1_SourceB : ParamIndex::Multiplier2_SourceB)
{
    setName ("Multiplier Component");

    for (auto* box : { &sourceABox, &sourceBBox })
    {
        addAndMakeVisible (*box);
        SourceList::setUp (*box, *this);
    }

    addAndMakeVisible (sourceTag);
    sourceTag.setName (multiplierNumber == 1 ? "Src_Multiplier1" : "Src_Multiplier2");

    setSize (200, 140);

    for (auto* box : { &sourceABox, &sourceBBox })
        box->setColour (ComboBox::textColourId, Colour (MorvantaLook::accent));

    startPolling();
}

MultiplierComponent::~MultiplierComponent()
{
    stopPolling();
    sourceABox.removeListener (this);
    sourceBBox.removeListener (this);
}

void MultiplierComponent::comboBoxChanged (ComboBox* box)
{
    // Ignores changes made before a processor is set, and changes from any other box.
    if (processor == nullptr || (box != &sourceABox && box != &sourceBBox))
        return;

    const int parameter = box == &sourceABox ? sourceAParameter : sourceBParameter;
    processor->applyParameterEdit (parameter, SourceList::valueOfSelection (*box));
}

void MultiplierComponent::poll()
{
    // Nothing to show until a processor is set.
    if (processor == nullptr)
        return;

    SourceList::showValue (sourceABox, processor->getParameter (sourceAParameter));
    SourceList::showValue (sourceBBox, processor->getParameter (sourceBParameter));
}

void MultiplierComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    sourceTag.setBounds (proportionalBounds (w, h, 0.0f, 0.0f, 1.0f, 0.15f));
    // The lists are centred across the width, since 0.225 + 0.55 + 0.225 = 1.
    sourceABox.setBounds (proportionalBounds (w, h, 0.225f, 0.25f, 0.55f, 0.12f));
    sourceBBox.setBounds (proportionalBounds (w, h, 0.225f, 0.7f, 0.55f, 0.12f));
}

void MultiplierComponent::paint (Graphics& g)
{
    // Black background with a one-pixel border in the accent colour.
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    g.drawRect (getLocalBounds(), 1);
}
