#pragma once

#include "ControlMenu.h"
#include "MenuSlider.h"
#include "ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ModulationView;
class ParameterAccess;

/** A depth field: the value text of a modulation depth or input level, changed by
    dragging vertically on it through an invisible rotary slider. A right-click or
    Ctrl+click opens the control menu; its tooltip is the parameter's name and value. In the patch view it also shows its routing's live level while
    modulations are shown: a bar along its lower edge, from the middle to the right for a
    rise and to the left for a fall. */
class ModDepthComponent : public juce::Component,
                          public ProcessorPoller,
                          public juce::Slider::Listener
{
public:
    ModDepthComponent (ParameterAccess& parameters, int parameterIndex);
    ~ModDepthComponent() override;

    void paint (juce::Graphics&) override {}
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void sliderValueChanged (juce::Slider*) override;

    int getParameterIndex() const { return parameterIndex; }

    /** Shows modulation routing k's live level, as the view gives it, from the next poll on. */
    void showLiveLevelOf (const ModulationView& view, int routing);
    /** Where the level bar is drawn, empty while none is shown. */
    juce::Rectangle<int> getLevelBar() const { return levelBar; }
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
    float textShownFor = std::numeric_limits<float>::quiet_NaN(); // the real value the label's text belongs to
    const ModulationView* modulation = nullptr; // none: the controls view's fields show no level
    int levelRouting = -1;
    // What the last poll was up to date with: the records' count of stored values and the
    // modulation view's count of changes. Nothing else changes what the field shows.
    bool pollDue = true;
    uint64_t storesSeen = 0, changesSeen = 0;
    juce::Rectangle<int> levelBar;
    juce::Label label { "depth label" };
    MenuSlider slider { "Depth Knob" };
    ControlMenu controlMenu { *this, parameters };

    juce::Rectangle<int> barFor (float level) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModDepthComponent)
};
