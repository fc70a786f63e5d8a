#pragma once

#include "../../params/ParameterTable.h"
#include "../ControlMenu.h"
#include "../MenuSlider.h"
#include "ModulationArc.h"
#include "../MorvantaLook.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <limits>

class ParameterAccess;

/** A rotary knob over a caption strip, bound to one parameter of the table. A parameter
    whose values have names (an LFO's wave or synced rate) is shown as its whole numbers,
    with a label in the strip that shows the value's text from the first poll on; every
    other parameter moves in its normalised range under a caption painted in the strip.

    User changes go through the processor's edit sequence; a 50 ms poll shows changes from
    anywhere else. A right-click or Ctrl+click opens the control menu, except that a
    right-click on the caption strip of a knob that takes note lengths (a Buffer Size)
    opens its menu of tempo-synced lengths (Ctrl+click opens the control menu there). Its
    tooltip is the parameter's name and value. */
class ParameterKnob : public juce::Component,
                      public juce::TooltipClient,
                      public ProcessorPoller,
                      public juce::Slider::Listener
{
public:
    ParameterKnob (ParameterAccess& parameters, int parameterIndex, const juce::String& caption);
    ~ParameterKnob() override;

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

    /** Whether the knob shows whole numbers with their texts in a label. */
    bool showsWholeNumbers() const noexcept { return wholeNumbers; }

    juce::Slider& getSlider() { return slider; }
    /** The caption strip's label of a whole-number knob (unused by the others). */
    juce::Label& getLabel() { return label; }
    ControlMenu& getControlMenu() { return controlMenu; }
    const juce::String& getCaption() const { return caption; }
    const juce::Font& getFont() const { return font; }
    juce::Rectangle<int> getCaptionArea() const;
    const ModulationArc& getModulationArc() const { return modulationArc; }

    int parameterIndex;

private:
    ParameterAccess& parameters;

    bool takesNoteLength() const { return ParameterTable::spec (parameterIndex).takesNoteLength; }
    void setUpContinuousSlider();
    /** The slider's position for a normalised value of the parameter. */
    double sliderValueFor (float normalised) const;
    void showValueText();

    const bool wholeNumbers;
    MorvantaLook look;
    juce::Font font;
    float referenceFontHeight = 16.0f;
    float referenceHeight = 100.0f;
    bool needsDefault = true;
    double exactDefault = -1.0;
    juce::String caption;
    MenuSlider slider { "knob" };
    juce::Label label { "label" };
    ControlMenu controlMenu { *this, parameters };
    ModulationArc modulationArc;
    float textShownFor = std::numeric_limits<float>::quiet_NaN(); // the real value the label's text belongs to

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterKnob)
};
