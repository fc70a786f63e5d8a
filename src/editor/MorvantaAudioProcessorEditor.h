#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class MorvantaAudioProcessor;

/** The plug-in's window. */
class MorvantaAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit MorvantaAudioProcessorEditor (MorvantaAudioProcessor& processor);
    ~MorvantaAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

private:
    MorvantaAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvantaAudioProcessorEditor)
};
