#pragma once

#include "../ModSourceComponent.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class MorvantaAudioProcessor;

/** A Multiplier's panel: its source tag and the two source lists, kept in step with
    the source parameters by its poll. It needs no attach step beyond `processor`. */
class MultiplierComponent : public juce::Component,
                            public ProcessorPoller,
                            public juce::ComboBox::Listener
{
public:
    /** Multiplier number 1 picks the first; any other value the second. */
    MultiplierComponent (int multiplierNumber, const juce::String& title);
    ~MultiplierComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void comboBoxChanged (juce::ComboBox*) override;

    ModSourceComponent& getSourceTag() { return sourceTag; }
    juce::ComboBox& getSourceABox() { return sourceABox; }
    juce::ComboBox& getSourceBBox() { return sourceBBox; }
    int getSourceAParameter() const { return sourceAParameter; }
    int getSourceBParameter() const { return sourceBParameter; }

    MorvantaAudioProcessor* processor = nullptr;

private:
    ModSourceComponent sourceTag;
    int sourceAParameter;
    int sourceBParameter;
    juce::ComboBox sourceABox { "Source A box" };
    juce::ComboBox sourceBBox { "Source B box" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiplierComponent)
};
