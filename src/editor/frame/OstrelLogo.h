#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The maker's mark: a vane inside a ring, drawn in the accent colour and stretched
    to the component's bounds. */
class OstrelLogo : public juce::Component
{
public:
    OstrelLogo();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Path ring, vane;
    float strokeWidth = 2.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OstrelLogo)
};
