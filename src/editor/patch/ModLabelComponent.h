/*
 * Declares a row caption: a component that owns a label and a font, and keeps a reference font
 * height (14) and a reference component height (20).
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The caption of a row in the patch view. */
class ModLabelComponent : public juce::Component
{
public:
    explicit ModLabelComponent (const juce::String& caption);

    /* The component draws nothing of its own. */
    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::Label& getLabel() { return label; }
    const juce::Font& getFont() const { return font; }

private:
    juce::Font font;
    float referenceFontHeight = 14.0f;
    float referenceHeight = 20.0f;
    juce::Label label { "Name Label" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModLabelComponent)
};
