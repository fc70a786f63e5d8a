#pragma once

#include "../presets/PresetComponent.h"
#include <juce_gui_basics/juce_gui_basics.h>

class MorvantaAudioProcessor;

/** The controls view: the module panels on a grid, and the preset bar. */
class ControlsPanel : public juce::Component
{
public:
    ControlsPanel();

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Hands the processor to every child; called once, after `processor` is set. */
    void attachProcessor();

    PresetComponent& getPresetComponent() { return presetComponent; }

    MorvantaAudioProcessor* processor = nullptr;

private:
    PresetComponent presetComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlsPanel)
};
