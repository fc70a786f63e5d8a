#pragma once

#include "../../params/ParameterTable.h"
#include "../ControlMenu.h"
#include "../MenuSlider.h"
#include "../ModulationArc.h"
#include "../MorvantaLook.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** A rotary knob over a caption strip, bound to one continuous parameter in its
    normalised range. User changes go through the processor's edit sequence; a 50 ms
    poll shows changes from anywhere else. A right-click or Ctrl+click opens the control
    menu, except that a right-click on the caption strip of a Buffer Size knob opens its
    menu of tempo-synced lengths (Ctrl+click opens the control menu there). Its tooltip is
    the parameter's name and value. */
class FloatParameterKnob : public juce::Component,
                           public juce::TooltipClient,
                           public ProcessorPoller,
                           public juce::Slider::Listener
{
public:
    FloatParameterKnob (ParameterAccess& parameters, int parameterIndex, const juce::String& caption);
    ~FloatParameterKnob() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    juce::String getTooltip() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void sliderValueChanged (juce::Slider*) override;

    /** Applies the tempo-menu choice with this item id (1 "1 Bar" to 7 "1/64"); 0 does nothing. */
    void applyTempoMenuChoice (int itemId);

    juce::Slider& getSlider() { return slider; }
    ControlMenu& getControlMenu() { return controlMenu; }
    const juce::String& getCaption() const { return caption; }
    const juce::Font& getFont() const { return font; }
    juce::Rectangle<int> getCaptionArea() const;
    const ModulationArc& getModulationArc() const { return modulationArc; }

    int parameterIndex;

private:
    ParameterAccess& parameters;

    bool isBufferSizeKnob() const { return parameterIndex == ParamIndex::bufferSize (0) || parameterIndex == ParamIndex::bufferSize (1); }

    MorvantaLook look;
    juce::Font font;
    float referenceHeight = 100.0f;
    bool needsDefault = true;
    double exactDefault = -1.0;
    juce::String caption;
    MenuSlider slider { "knob" };
    ControlMenu controlMenu { *this, parameters };
    ModulationArc modulationArc;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloatParameterKnob)
};
