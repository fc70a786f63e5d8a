#pragma once

#include "../ModDepthComponent.h"
#include "../ModSourceComponent.h"
#include "../ModTargetComponent.h"
#include "../ProcessorPoller.h"
#include "ParameterKnob.h"
#include "RandomLockMark.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** An LFO's panel: its source tag, the wave knob, a free or tempo-synced rate control
    chosen by the SYNC switch, the x 100 switch, and a modulation slot under the wave
    and under the rate. Its poll keeps the switches and the rate control in step
    with the processor. */
class LfoComponent : public juce::Component,
                     public ProcessorPoller,
                     public juce::Button::Listener
{
public:
    /** LFO numbers 1 to 3 pick their LFO; any other value picks LFO 4. */
    LfoComponent (ParameterAccess& parameters, int lfoNumber, const juce::String& title);
    ~LfoComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void buttonClicked (juce::Button*) override;

    ModSourceComponent& getSourceTag() { return sourceTag; }
    RandomLockMark& getLockMark() { return lockMark; }
    ModTargetComponent& getWaveTarget() { return waveTarget; }
    ModDepthComponent& getWaveDepth() { return waveDepth; }
    ModTargetComponent& getRateTarget() { return rateTarget; }
    ModDepthComponent& getRateDepth() { return rateDepth; }
    juce::TextButton& getSyncButton() { return syncButton; }
    juce::TextButton& getMultButton() { return multButton; }
    juce::Label& getSyncLabel() { return syncLabel; }
    juce::Label& getMultLabel() { return multLabel; }
    ParameterKnob& getWaveKnob() { return waveKnob; }
    ParameterKnob& getRateKnob() { return rateKnob; }
    ParameterKnob& getSyncedRateKnob() { return syncedRateKnob; }
    int getSyncParameter() const { return syncParameter; }
    int getMultiplyParameter() const { return multiplyParameter; }
    const juce::Font& getFont() const { return font; }

private:
    ParameterAccess& parameters;

    void showRateControlFor (bool synced);

    juce::Font font;
    float referenceFontHeight = 12.0f;
    float referenceHeight = 140.0f;
    int syncParameter;
    int multiplyParameter;
    ModSourceComponent sourceTag;
    ModTargetComponent waveTarget, rateTarget;
    ModDepthComponent waveDepth, rateDepth;
    juce::Label multLabel { "mult label", "x 100" };
    juce::TextButton multButton { "mult button" };
    juce::Label syncLabel { "sync label", "SYNC" };
    juce::TextButton syncButton { "sync button" };
    ParameterKnob waveKnob;
    ParameterKnob rateKnob;
    ParameterKnob syncedRateKnob;
    RandomLockMark lockMark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoComponent)
};
