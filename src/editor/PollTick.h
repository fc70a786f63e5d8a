#pragma once

#include <juce_events/juce_events.h>

class ProcessorPoller;

/** The one 50 ms timer behind every view that follows the processor. Each tick polls
    all registered pollers in turn, so the timer thread wakes once per tick however many
    knobs, slots and labels are on screen. Held through a juce::SharedResourcePointer,
    so all open editors share it; it runs only while something is registered. */
class PollTick : private juce::Timer
{
public:
    static constexpr int intervalMs = 50;

    PollTick() = default;
    ~PollTick() override;

    void add (ProcessorPoller&);
    void remove (ProcessorPoller&);
    bool contains (const ProcessorPoller&) const;

private:
    void timerCallback() override;

    juce::Array<ProcessorPoller*> pollers;
    int position = -1; // the poller being polled during a tick, else -1

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PollTick)
};
