#include "PollTick.h"
#include "ProcessorPoller.h"

PollTick::~PollTick()
{
    stopTimer();
}

void PollTick::add (ProcessorPoller& poller)
{
    pollers.addIfNotAlreadyThere (&poller);

    if (! isTimerRunning())
        runOnTimer();
}

void PollTick::remove (ProcessorPoller& poller)
{
    const int index = pollers.indexOf (&poller);

    if (index < 0)
        return;

    pollers.remove (index);

    // A poller removed during a tick must not make the tick skip the one after it.
    if (index <= position)
        --position;

    if (pollers.isEmpty())
    {
        stopTimer();
        drivenByRefreshes = false;
    }
}

bool PollTick::contains (const ProcessorPoller& poller) const
{
    return pollers.contains (const_cast<ProcessorPoller*> (&poller));
}

void PollTick::runOnTimer()
{
    drivenByRefreshes = false;
    startTimer (intervalMs);
}

void PollTick::displayRefreshed (double nowMs)
{
    const double sinceLast = nowMs - lastRefreshMs;
    lastRefreshMs = nowMs;

    if (pollers.isEmpty())
        return;

    if (! drivenByRefreshes)
    {
        // Refreshes slower than the tick cannot carry it.
        if (sinceLast > intervalMs)
            return;

        drivenByRefreshes = true;
        nextTickMs = nowMs;
        startTimer (watchMs);
    }

    // The refresh nearest the due time ticks: within half a refresh period of it.
    if (nowMs < nextTickMs - 0.5 * juce::jmin (sinceLast, (double) intervalMs))
        return;

    // Late by more than a tick (the message thread was busy): start the count afresh.
    nextTickMs = nowMs - nextTickMs > intervalMs ? nowMs + intervalMs : nextTickMs + intervalMs;
    tick();
}

void PollTick::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    if (drivenByRefreshes)
    {
        if (now - lastRefreshMs < 2.0 * intervalMs)
            return;

        runOnTimer();
    }

    tick();
}

void PollTick::tick()
{
    for (position = 0; position < pollers.size(); ++position)
        pollers.getUnchecked (position)->poll();

    position = -1;
}
