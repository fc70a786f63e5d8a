#pragma once

#include "../ModDepthComponent.h"
#include "../ModTargetComponent.h"
#include "ParameterKnob.h"
#include "SourcePairPanel.h"

/** A Mixer's panel: its source tag, the two source lists, and the Mix knob with its
    modulation slot. */
class MixerComponent : public SourcePairPanel
{
public:
    /** Mixer numbers 1 to 3 pick their mixer; any other value picks Mixer 4. */
    MixerComponent (ParameterAccess& parameters, int mixerNumber, const juce::String& title);

    void resized() override;

    ModTargetComponent& getTarget() { return mixTarget; }
    ModDepthComponent& getDepth() { return mixDepth; }
    ParameterKnob& getMixKnob() { return mixKnob; }

private:
    ModTargetComponent mixTarget;
    ModDepthComponent mixDepth;
    ParameterKnob mixKnob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerComponent)
};
