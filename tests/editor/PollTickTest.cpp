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

TEST (PollTick, RefreshesCarryTheTicksWhileTheyComeFasterThanTheTicks)
{
    struct Case
    {
        double refreshMs;
        bool drivesTicks;
    };

    // 100, 60 and 144 refreshes a second carry the ticks; 12.5 a second cannot. The
    // refreshes are reported one second's worth at once, with their own times, and no
    // message loop runs, so every poll comes from a refresh.
    for (const auto& c : { Case { 10.0, true }, Case { 1000.0 / 60.0, true }, Case { 1000.0 / 144.0, true }, Case { 80.0, false } })
    {
        SCOPED_TRACE (c.refreshMs);
        juce::SharedResourcePointer<PollTick> tick;
        CountingPoller poller;
        poller.startPolling();

        const auto start = juce::Time::getMillisecondCounterHiRes();

        for (double t = 0.0; t <= 1000.0; t += c.refreshMs)
            tick->displayRefreshed (start + t);

        EXPECT_EQ (tick->isDrivenByRefreshes(), c.drivesTicks);

        // One poll per 50 ms, whatever the refresh rate.
        if (c.drivesTicks)
        {
            EXPECT_GE (poller.polls, 19);
            EXPECT_LE (poller.polls, 21);
        }
        else
        {
            EXPECT_EQ (poller.polls, 0);
        }
    }
}

TEST (PollTick, TheTimerTakesTheTicksBackWhenRefreshesStop)
{
    juce::SharedResourcePointer<PollTick> tick;
    CountingPoller poller;
    poller.startPolling();

    for (int i = 0; i < 3; ++i)
        tick->displayRefreshed (juce::Time::getMillisecondCounterHiRes() + 10.0 * i);

    ASSERT_TRUE (tick->isDrivenByRefreshes());
    const int polledByRefreshes = poller.polls;

    // The timer looks once a watch period and finds no refresh for more than two ticks.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) PollTick::watchMs + 5000;

    while ((tick->isDrivenByRefreshes() || poller.polls < polledByRefreshes + 2) && juce::Time::getMillisecondCounter() < deadline)
        runMessageLoopFor (10);

    EXPECT_FALSE (tick->isDrivenByRefreshes());
    EXPECT_GE (poller.polls, polledByRefreshes + 2);
}
