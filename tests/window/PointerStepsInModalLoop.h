#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

/** Pointer steps taken while a modal loop holds the message thread, as an open popup menu
    does: the test's own code waits underneath that loop, so these steps wait inside it, on a
    timer. Each step waits, with a deadline, for a state and then runs xdotool; the next step
    also waits for that xdotool to finish. When a deadline passes, every open menu is
    dismissed, so the loop ends and the test fails with what never happened instead of
    hanging. */
class PointerStepsInModalLoop : private juce::Timer
{
public:
    ~PointerStepsInModalLoop() override;

    /** Once `ready` holds, runs xdotool with what `arguments` returns (nothing: no xdotool).
        `awaited` reads after "waited for", e.g. "the menu to open". */
    void add (const juce::String& awaited, std::function<bool()> ready, std::function<juce::StringArray()> arguments);

    void start();

    /** True once every step has run, or one of them ran out of time. */
    bool finished() const { return done; }

    /** Empty when every step ran; otherwise what never happened. */
    juce::String failure() const { return failed; }

private:
    void timerCallback() override;
    void fail (const juce::String& message);

    struct Step
    {
        juce::String awaited;
        std::function<bool()> ready;
        std::function<juce::StringArray()> arguments;
    };

    std::vector<Step> steps;
    size_t next = 0;
    int ticks = 0;
    juce::uint32 waitingSince = 0;
    std::unique_ptr<juce::ChildProcess> running;
    juce::String runningCommand;
    juce::String failed;
    bool done = false;
};
