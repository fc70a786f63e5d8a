#pragma once

#include "../ModDepthComponent.h"
#include "../ModSourceComponent.h"
#include "../ModTargetComponent.h"
#include "../ProcessorPoller.h"
#include "FloatParameterKnob.h"
#include <juce_gui_basics/juce_gui_basics.h>

class MorvantaAudioProcessor;

/** A Mixer's panel: its source tag, the two source lists, and the Mix knob with its
    modulation slot. Its poll keeps the lists in step with the source parameters. */
class MixerComponent : public juce::Component,
                       public ProcessorPoller,
                       public juce::ComboBox::Listener
{
public:
    /** Mixer numbers 1 to 3 pick their mixer; any other value picks Mixer 4. */
    MixerComponent (int mixerNumber, const juce::String& title);
    ~MixerComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void comboBoxChanged (juce::ComboBox*) override;

    void attachProcessor();

    ModSourceComponent& getSourceTag() { return sourceTag; }
    ModTargetComponent& getTarget() { return mixTarget; }
    ModDepthComponent& getDepth() { return mixDepth; }
    FloatParameterKnob& getMixKnob() { return mixKnob; }
    juce::ComboBox& getSourceABox() { return sourceABox; }
    juce::ComboBox& getSourceBBox() { return sourceBBox; }
    int getSourceAParameter() const { return sourceAParameter; }
    int getSourceBParameter() const { return sourceBParameter; }

    MorvantaAudioProcessor* processor = nullptr;

private:
    ModSourceComponent sourceTag;
    ModTargetComponent mixTarget;
    ModDepthComponent mixDepth;
    int sourceAParameter;
    int sourceBParameter;
    FloatParameterKnob mixKnob;
    juce::ComboBox sourceABox { "Source A box" };
    juce::ComboBox sourceBBox { "Source B box" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerComponent)
};
