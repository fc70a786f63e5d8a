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
        startTimer (intervalMs);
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
        stopTimer();
}

bool PollTick::contains (const ProcessorPoller& poller) const
{
    return pollers.contains (const_cast<ProcessorPoller*> (&poller));
}

void PollTick::timerCallback()
{
    for (position = 0; position < pollers.size(); ++position)
        pollers.getUnchecked (position)->poll();

    position = -1;
}
