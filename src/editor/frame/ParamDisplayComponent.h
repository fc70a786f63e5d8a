#pragma once

#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** Two lines at the bottom of the editor: the name and value text of the parameter
    changed last, polled from the processor every 50 ms. */
class ParamDisplayComponent : public juce::Component,
                              public ProcessorPoller
{
public:
    explicit ParamDisplayComponent (ParameterAccess& parameters);
    ~ParamDisplayComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void poll() override;

    juce::Label& getNameLabel() { return nameLabel; }
    juce::Label& getValueLabel() { return valueLabel; }
    const juce::Font& getFont() const { return font; }

private:
    ParameterAccess& parameters;

    juce::Font font;
    float referenceFontHeight = 24.0f;
    float referenceHeight = 70.0f;
    juce::Label nameLabel { "name label" };
    juce::Label valueLabel { "value label" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamDisplayComponent)
};
