#pragma once

#include <juce_events/juce_events.h>

class ProcessorPoller;

/** The one 50 ms tick behind every view that follows the processor. Each tick polls
    all registered pollers in turn, so the timer thread wakes once per tick however many
    knobs, slots and labels are on screen. Held through a juce::SharedResourcePointer,
    so all open editors share it; it runs only while something is registered.

    While a window showing pollers reports its display refreshes (displayRefreshed), the
    ticks ride on them: a refresh polls when a tick is due, and the timer only watches for
    the refreshes to stop. On Linux the framework paces refreshes with a timer of its own,
    100 times a second under a virtual display, so an idle editor then wakes no thread of
    its own. Refreshes slower than the tick, or none for two ticks, give the timer back
    its 50 ms. */
class PollTick : private juce::Timer
{
public:
    static constexpr int intervalMs = 50;
    /** How often the timer looks for refreshes that have stopped, while they drive. */
    static constexpr int watchMs = 1000;

    PollTick() = default;
    ~PollTick() override;

    void add (ProcessorPoller&);
    void remove (ProcessorPoller&);
    bool contains (const ProcessorPoller&) const;

    /** A window showing pollers has been refreshed at this time (Time::
        getMillisecondCounterHiRes); message thread. */
    void displayRefreshed (double nowMs);
    /** Whether refreshes drive the ticks now. */
    bool isDrivenByRefreshes() const { return drivenByRefreshes; }

private:
    void timerCallback() override;
    void tick();
    void runOnTimer();

    juce::Array<ProcessorPoller*> pollers;
    int position = -1; // the poller being polled during a tick, else -1
    bool drivenByRefreshes = false;
    double lastRefreshMs = -1.0e9, nextTickMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PollTick)
};
