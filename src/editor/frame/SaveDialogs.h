#pragma once

#include <functional>
#include <juce_core/juce_core.h>

/** The question and the message a preset save may need to put to the user. Both return
    at once; an answer comes later, on the message thread. */
class SaveDialogs
{
public:
    virtual ~SaveDialogs() = default;

    /** Asks a yes-or-no question; `answer` hears true when the user chose `yesText`, false
        when the user declined or the question was dismissed. */
    virtual void ask (const juce::String& title, const juce::String& question, const juce::String& yesText, std::function<void (bool yes)> answer) = 0;

    /** Tells the user something went wrong, or needs knowing (a preset saved where the
        list will not show it). */
    virtual void tell (const juce::String& title, const juce::String& message) = 0;
};
