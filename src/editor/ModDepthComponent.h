#pragma once

#include "ControlMenu.h"
#include "MenuSlider.h"
#include "ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** A depth field: the value text of a modulation depth or input level, changed by
    dragging vertically on it through an invisible rotary slider. A right-click or
    Ctrl+click opens the control menu; its tooltip is the parameter's name and value. */
class ModDepthComponent : public juce::Component,
                          public ProcessorPoller,
                          public juce::Slider::Listener
{
public:
    ModDepthComponent (ParameterAccess& parameters, int parameterIndex);
    ~ModDepthComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void poll() override;
    void sliderValueChanged (juce::Slider*) override;

    int getParameterIndex() const { return parameterIndex; }
    juce::Slider& getSlider() { return slider; }
    juce::Label& getLabel() { return label; }
    ControlMenu& getControlMenu() { return controlMenu; }
    const juce::Font& getFont() const { return font; }

private:
    ParameterAccess& parameters;

    int parameterIndex;
    juce::Font font;
    float referenceFontHeight = 14.0f;
    float referenceHeight = 20.0f;
    bool needsDefault = true;
    juce::Label label { "depth label" };
    MenuSlider slider { "Depth Knob" };
    ControlMenu controlMenu { *this, parameters };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModDepthComponent)
};
