#include "AlertSaveDialogs.h"
#include <juce_gui_basics/juce_gui_basics.h>

void AlertSaveDialogs::ask (const juce::String& title, const juce::String& question, const juce::String& yesText, std::function<void (bool yes)> answer)
{
    // The OK-Cancel box maps its result to 1 for the first button with native and drawn
    // alert windows alike.
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, question, yesText, "Cancel", nullptr, juce::ModalCallbackFunction::create ([answer = std::move (answer)] (int result)
                                                                                                                                                                  { answer (result == 1); }));
}

void AlertSaveDialogs::tell (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}
