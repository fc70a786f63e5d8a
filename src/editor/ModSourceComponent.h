#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A source tag: a small cyan box naming one signal source. Dragging it starts a
    "Mod Source" drag in the editor; slots know the source by the tag's component name,
    which the owner sets after construction. Its tooltip says how to use it. */
class ModSourceComponent : public juce::Component,
                           public juce::SettableTooltipClient
{
public:
    explicit ModSourceComponent (const juce::String& text);

    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    const juce::String& getText() const { return text; }
    const juce::Font& getFont() const { return font; }

    static constexpr const char* dragDescription = "Mod Source";

private:
    juce::Font font;
    float referenceFontHeight = 14.0f;
    float referenceHeight = 20.0f;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModSourceComponent)
};
