#pragma once

#include "SaveDialogs.h"

/** The save dialogs as the framework's asynchronous alert windows. */
class AlertSaveDialogs : public SaveDialogs
{
public:
    void ask (const juce::String& title, const juce::String& question, const juce::String& yesText, std::function<void (bool yes)> answer) override;
    void tell (const juce::String& title, const juce::String& message) override;
};
