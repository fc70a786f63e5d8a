#pragma once

#include "../../plugin/EditorRequests.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The MIDI strip: LEARN and UNLEARN latch the processor's learn switches; CLEAR asks
    the audio thread to drop every controller binding and stays lit until it has. */
class MidiComponent : public juce::Component,
                      public ProcessorPoller,
                      public juce::Button::Listener
{
public:
    explicit MidiComponent (EditorRequests& requests);
    ~MidiComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void buttonClicked (juce::Button*) override;

    juce::TextButton& getLearnButton() { return learnButton; }
    juce::TextButton& getUnlearnButton() { return unlearnButton; }
    juce::TextButton& getClearButton() { return clearButton; }
    juce::Label& getLearnLabel() { return learnLabel; }
    const juce::Font& getFont() const { return font; }

private:
    EditorRequests& requests;

    juce::Font font;
    float referenceFontHeight = 14.0f;
    int referenceHeight = 50;
    juce::Label clearLabel { "Clear Label", "CLEAR" };
    juce::TextButton clearButton { "Clear Button" };
    juce::Label unlearnLabel { "Unlearn Label", "UNLEARN" };
    juce::TextButton unlearnButton { "Unlearn Button" };
    juce::Label learnLabel { "Learn label", "LEARN" };
    juce::TextButton learnButton { "Learn button" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiComponent)
};
