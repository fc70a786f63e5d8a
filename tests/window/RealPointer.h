#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** The X pointer, moved and pressed with xdotool as a hand would. Every step waits, with a
    deadline, until the framework has handled the event it caused, so a test never acts on a
    window that has not yet seen the step before; a failure names the step that never
    arrived. Create it on the message thread, after the framework's GUI side. */
class RealPointer : private juce::MouseListener
{
public:
    RealPointer();
    ~RealPointer() override;

    /** Waits for the window holding this component to be mapped, gives it the X input focus
        and waits until the framework knows it has it. A bare virtual display has no window
        manager, so the focus would otherwise follow the pointer from window to window, and
        an open popup menu that sees its program lose the focus for a moment closes itself. */
    ::testing::AssertionResult focusWindowOf (juce::Component&);

    /** Moves the pointer to a screen point (or the nearest point on the screen). */
    ::testing::AssertionResult moveTo (juce::Point<int>);
    /** Presses or releases a button: 1 the left, 3 the right. */
    ::testing::AssertionResult press (int button = 1);
    ::testing::AssertionResult release (int button = 1);
    /** Moves there, then presses and releases the button at once (1 the left, 3 the right),
        and waits for the framework to see both. */
    ::testing::AssertionResult click (juce::Point<int>, int button = 1);

    /** Presses at `from`, moves to `to` in even steps, each seen before the next, and releases. */
    ::testing::AssertionResult drag (juce::Point<int> from, juce::Point<int> to, int steps);

    /** Types the text with real key events into the window that has the X input focus. */
    static ::testing::AssertionResult type (const juce::String& text);
    /** Presses and releases a key by its X name ("Return", "Escape"). */
    static ::testing::AssertionResult key (const juce::String& keyName);

    /** Runs xdotool with these arguments and waits for it to finish; the message loop keeps
        running meanwhile. */
    static ::testing::AssertionResult xdotool (const juce::StringArray& arguments);

    /** The point the X server puts the pointer at when asked for this one. */
    static juce::Point<int> onScreen (juce::Point<int>);

private:
    void seen (const juce::MouseEvent&, bool buttonHeld);
    void mouseEnter (const juce::MouseEvent& e) override { seen (e, false); }
    void mouseMove (const juce::MouseEvent& e) override { seen (e, false); }
    void mouseDrag (const juce::MouseEvent& e) override { seen (e, true); }
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    juce::Point<int> lastSeen;
    int eventsSeen = 0, pressesSeen = 0, releasesSeen = 0;
};
