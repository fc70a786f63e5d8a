#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

/** Waits on the message thread for a state a window test needs, running the message loop
    meanwhile so the windows see their X events. Every wait has a deadline generous enough
    for a loaded machine or an instrumented build, and a failure names what never happened. */
class MessageLoopWait
{
public:
    static constexpr int deadlineMs = 30000;

    /** Runs the message loop for this long, whatever happens. */
    static void pump (int milliseconds);

    /** Runs the message loop until the condition holds. `what` reads after "waited for",
        e.g. "the menu to open". */
    static ::testing::AssertionResult until (const juce::String& what, const std::function<bool()>& condition, int timeoutMs = deadlineMs);

    /** The failure message of a wait for `what` that ran out after this long. */
    static juce::String neverHappened (const juce::String& what, int timeoutMs);
};
