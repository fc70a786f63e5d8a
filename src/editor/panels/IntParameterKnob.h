#pragma once

#include "../ControlMenu.h"
#include "../MenuSlider.h"
#include "../ModulationArc.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** A rotary knob over a label, bound to a stepped parameter shown as the whole numbers
    0 to maximum (an LFO's wave or synced rate). The label shows the parameter's value
    text from the first poll on. A right-click or Ctrl+click opens the control menu; its
    tooltip is the parameter's name and value. */
class IntParameterKnob : public juce::Component,
                         public juce::TooltipClient,
                         public ProcessorPoller,
                         public juce::Slider::Listener
{
public:
    IntParameterKnob (ParameterAccess& parameters, int parameterIndex, const juce::String& caption, int maximum);
    ~IntParameterKnob() override;

    void paint (juce::Graphics&) override {}
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    juce::String getTooltip() override;
    void poll() override;
    void sliderValueChanged (juce::Slider*) override;

    juce::Slider& getSlider() { return slider; }
    juce::Label& getLabel() { return label; }
    ControlMenu& getControlMenu() { return controlMenu; }
    const juce::Font& getFont() const { return font; }
    const ModulationArc& getModulationArc() const { return modulationArc; }

    int parameterIndex;

private:
    ParameterAccess& parameters;

    /** The whole number a normalised value stands for, truncated toward zero. */
    int toWholeNumber (float normalised) const;

    int maximum;
    juce::Font font;
    float referenceHeight = 100.0f;
    bool needsDefault = true;
    MenuSlider slider { "knob" };
    juce::Label label { "label" };
    ControlMenu controlMenu { *this, parameters };
    ModulationArc modulationArc;
    float textShownFor = std::numeric_limits<float>::quiet_NaN(); // the real value the label's text belongs to

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntParameterKnob)
};
