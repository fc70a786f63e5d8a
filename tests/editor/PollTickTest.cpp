#include "EditorTestSupport.h"
#include "editor/ProcessorPoller.h"
#include <functional>

namespace
{
struct CountingPoller : ProcessorPoller
{
    void poll() override
    {
        ++polls;

        if (onPoll)
            onPoll();
    }

    int polls = 0;
    std::function<void()> onPoll;
};

void runMessageLoopFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs the message loop until the poller has had this many polls, or two seconds pass
    (the machine may be busy). */
void runMessageLoopUntilPolled (const CountingPoller& poller, int polls)
{
    const auto end = juce::Time::getMillisecondCounter() + 2000;

    while (poller.polls < polls && juce::Time::getMillisecondCounter() < end)
        runMessageLoopFor (10);
}
} // namespace

TEST (PollTick, PollsEveryRegisteredPollerEachTick)
{
    CountingPoller a, b, idle;
    a.startPolling();
    b.startPolling();
    EXPECT_TRUE (a.isPolling());
    EXPECT_FALSE (idle.isPolling());

    const auto start = juce::Time::getMillisecondCounter();
    runMessageLoopUntilPolled (a, 3);
    const auto elapsed = juce::Time::getMillisecondCounter() - start;

    EXPECT_EQ (a.polls, 3);
    EXPECT_GE (elapsed, 2u * PollTick::intervalMs - 10u); // not faster than the tick
    EXPECT_EQ (a.polls, b.polls); // one tick serves both
    EXPECT_EQ (idle.polls, 0);
}

TEST (PollTick, StartingTwiceRegistersOnce)
{
    CountingPoller a, b;
    a.startPolling();
    a.startPolling();
    b.startPolling();

    runMessageLoopUntilPolled (a, 2);

    EXPECT_EQ (a.polls, 2);
    EXPECT_EQ (a.polls, b.polls);
}

TEST (PollTick, StoppedPollerIsNotPolled)
{
    CountingPoller a;
    a.startPolling();
    a.stopPolling();
    EXPECT_FALSE (a.isPolling());

    runMessageLoopFor (3 * PollTick::intervalMs);

    EXPECT_EQ (a.polls, 0);
}

TEST (PollTick, PollerStoppedDuringATickDoesNotMakeTheNextOneMissIt)
{
    CountingPoller ticks, first, second, third;
    ticks.startPolling();
    first.startPolling();
    second.startPolling();
    third.startPolling();

    // Within a tick, the first poller takes itself and the second off the list.
    first.onPoll = [&]
    {
        first.stopPolling();
        second.stopPolling();
    };

    runMessageLoopUntilPolled (ticks, 3);

    EXPECT_EQ (first.polls, 1);
    EXPECT_EQ (second.polls, 0);
    EXPECT_EQ (third.polls, ticks.polls); // polled in the very tick that removed the others
}

TEST (PollTick, DestroyedPollerLeavesTheTick)
{
    CountingPoller survivor;
    survivor.startPolling();

    {
        CountingPoller shortLived;
        shortLived.startPolling();
    }

    runMessageLoopUntilPolled (survivor, 2);

    EXPECT_EQ (survivor.polls, 2);
}
