#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Black, with a cyan glow along the top 4 % fading downwards. */
class BackgroundComponent : public juce::Component
{
public:
    BackgroundComponent();

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackgroundComponent)
};
