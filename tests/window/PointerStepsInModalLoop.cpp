/*
 * Runs a queue of xdotool steps from a 10 ms timer, so they still proceed while a modal menu's
 * loop holds the message thread. Each step waits for its ready condition and may then start a
 * command. That command must exit with status 0 before the next step is looked at. A step or
 * command that exceeds the deadline, fails or cannot start records a message, sets done and
 * dismisses any open menus.
 */
#include "PointerStepsInModalLoop.h"
#include "MessageLoopWait.h"
#include "StrandedXEvents.h"

PointerStepsInModalLoop::~PointerStepsInModalLoop()
{
    stopTimer();

    if (running != nullptr)
        running->kill();
}

// Steps run in the order they were added.
void PointerStepsInModalLoop::add (const juce::String& awaited, std::function<bool()> ready, std::function<juce::StringArray()> arguments)
{
    steps.push_back ({ awaited, std::move (ready), std::move (arguments) });
}

void PointerStepsInModalLoop::start()
{
    waitingSince = juce::Time::getMillisecondCounter();
    startTimer (10);
}

void PointerStepsInModalLoop::timerCallback()
{
    // An open menu polls the pointer all the time, which strands X events most often.
    if (++ticks % 10 == 0)
        StrandedXEvents::release();

    // waitingSince is reset whenever a step starts or a command ends, so the deadline applies to
    // each wait separately.
    const auto waited = juce::Time::getMillisecondCounter() - waitingSince;

    if (running != nullptr)
    {
        if (running->isRunning())
        {
            if (waited > (juce::uint32) MessageLoopWait::deadlineMs)
                fail (MessageLoopWait::neverHappened ("'" + runningCommand + "' to finish", MessageLoopWait::deadlineMs));

            return;
        }

        if (running->getExitCode() != 0)
            return fail (runningCommand + " failed (" + juce::String (running->getExitCode()) + ")");

        // Clearing the finished command lets the next tick move on to the next step.
        running.reset();
        waitingSince = juce::Time::getMillisecondCounter();
        return;
    }

    if (next == steps.size())
    {
        done = true;
        stopTimer();
        return;
    }

    auto& step = steps[next];

    if (! step.ready())
    {
        if (waited > (juce::uint32) MessageLoopWait::deadlineMs)
            fail (MessageLoopWait::neverHappened (step.awaited, MessageLoopWait::deadlineMs));

        return;
    }

    ++next;
    waitingSince = juce::Time::getMillisecondCounter();
    auto arguments = step.arguments();

    // A step with no arguments is a pure wait and starts no command.
    if (arguments.isEmpty())
        return;

    arguments.insert (0, "xdotool");
    runningCommand = arguments.joinIntoString (" ");
    running = std::make_unique<juce::ChildProcess>();

    if (! running->start (arguments, 0))
        fail ("could not start " + runningCommand);
}

void PointerStepsInModalLoop::fail (const juce::String& message)
{
    failed = message;
    done = true;
    stopTimer();

    if (running != nullptr)
        running->kill();

    // Never leave a modal menu open: the test would hang under it.
    juce::PopupMenu::dismissAllActiveMenus();
}
