#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The view switch: a framed label naming the view shown, under an invisible toggle
    button whose clicks the editor listens to. */
class PanelSwitcher : public juce::Component
{
public:
    PanelSwitcher();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getLabel() { return label; }
    const juce::Font& getFont() const { return font; }

private:
    juce::Font font;
    float referenceFontHeight = 34.0f;
    float referenceHeight = 60.0f;
    juce::Label label { "switch label", "CONTROLS" };

public:
    juce::TextButton button { "switch button" };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelSwitcher)
};
