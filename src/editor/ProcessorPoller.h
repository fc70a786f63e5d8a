#pragma once

#include "PollTick.h"

/** A view that follows the processor: while polling, poll() runs on the message thread
    every 50 ms, driven by the shared PollTick. poll() can also be called directly. */
class ProcessorPoller
{
public:
    ProcessorPoller() = default;
    virtual ~ProcessorPoller();

    /** Brings the view up to date with the processor. */
    virtual void poll() = 0;

    void startPolling();
    void stopPolling();
    bool isPolling() const;

private:
    juce::SharedResourcePointer<PollTick> tick;

    JUCE_DECLARE_NON_COPYABLE (ProcessorPoller)
};
