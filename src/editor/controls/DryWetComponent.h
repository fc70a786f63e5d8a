#pragma once

#include "../ModDepthComponent.h"
#include "../ModTargetComponent.h"
#include "ParameterKnob.h"
#include "RandomLockMark.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** The output stage's panel: a header, the Dry/Wet knob with its modulation slot, and
    the larger Gain knob. The output stage is no modulation source, so there is no tag. */
class DryWetComponent : public juce::Component
{
public:
    explicit DryWetComponent (ParameterAccess& parameters);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getHeader() { return header; }
    RandomLockMark& getLockMark() { return lockMark; }
    ParameterKnob& getDryWetKnob() { return dryWetKnob; }
    ParameterKnob& getGainKnob() { return gainKnob; }
    ModTargetComponent& getTarget() { return dryWetTarget; }
    ModDepthComponent& getDepth() { return dryWetDepth; }
    const juce::Font& getFont() const { return font; }

private:
    juce::Font font;
    float referenceFontHeight = 19.0f;
    float referenceHeight = 175.0f;
    ModTargetComponent dryWetTarget;
    ModDepthComponent dryWetDepth;
    juce::Label header { "Header", "Output" };
    ParameterKnob dryWetKnob;
    ParameterKnob gainKnob;
    RandomLockMark lockMark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DryWetComponent)
};
