#pragma once

#include "../ModulationArc.h"
#include "../MorvantaLook.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** A rotary knob over a caption strip, bound to one continuous parameter in its
    normalised range. User changes go through the processor's edit sequence; a 50 ms
    poll shows changes from anywhere else. The Buffer Size knobs also offer a menu of
    tempo-synced lengths on a right-click of the caption strip. */
class FloatParameterKnob : public juce::Component,
                           public ProcessorPoller,
                           public juce::Slider::Listener
{
public:
    FloatParameterKnob (ParameterAccess& parameters, int parameterIndex, const juce::String& caption);
    ~FloatParameterKnob() override;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void sliderValueChanged (juce::Slider*) override;

    /** Applies the tempo-menu choice with this item id (1 "1 Bar" to 7 "1/64"); 0 does nothing. */
    void applyTempoMenuChoice (int itemId);

    juce::Slider& getSlider() { return slider; }
    const juce::String& getCaption() const { return caption; }
    const juce::Font& getFont() const { return font; }
    juce::Rectangle<int> getCaptionArea() const;
    const ModulationArc& getModulationArc() const { return modulationArc; }

    int parameterIndex;

private:
    ParameterAccess& parameters;

    bool isBufferSizeKnob() const { return parameterIndex == 0 || parameterIndex == 3; }

    MorvantaLook look;
    juce::Font font;
    float referenceFontHeight = 16.0f;
    float referenceHeight = 100.0f;
    bool needsDefault = true;
    double exactDefault = -1.0;
    juce::String caption;
    juce::Slider slider { "knob" };
    ModulationArc modulationArc;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloatParameterKnob)
};
