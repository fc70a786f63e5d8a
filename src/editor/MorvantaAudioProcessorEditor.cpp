#include "MorvantaAudioProcessorEditor.h"
#include "../plugin/MorvantaAudioProcessor.h"

MorvantaAudioProcessorEditor::MorvantaAudioProcessorEditor (MorvantaAudioProcessor& p)
    : AudioProcessorEditor (p), processor (p)
{
    setSize (juce::roundToInt (processor.editorWidth.load()), juce::roundToInt (processor.editorHeight.load()));
}

MorvantaAudioProcessorEditor::~MorvantaAudioProcessorEditor() = default;

void MorvantaAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
