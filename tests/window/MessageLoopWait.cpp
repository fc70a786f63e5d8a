/*
 * Waits on the message thread by running the dispatch loop in 10 ms slices until a condition holds
 * or the deadline passes. It releases stranded X events every tenth slice and builds the text used
 * for a failed wait.
 */
#include "MessageLoopWait.h"
#include "StrandedXEvents.h"

void MessageLoopWait::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

::testing::AssertionResult MessageLoopWait::until (const juce::String& what, const std::function<bool()>& condition, int timeoutMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    int rounds = 0;

    while (! condition())
    {
        // The condition is tested once more after the deadline, so a state reached during the last
        // slice still succeeds.
        if (juce::Time::getMillisecondCounter() - start > (juce::uint32) timeoutMs)
            return condition() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << neverHappened (what, timeoutMs);

        pump (10);

        if (++rounds % 10 == 0)
            StrandedXEvents::release();
    }

    return ::testing::AssertionSuccess();
}

juce::String MessageLoopWait::neverHappened (const juce::String& what, int timeoutMs)
{
    return "waited " + juce::String (timeoutMs / 1000.0, 1) + " s for " + what + ", in vain";
}
