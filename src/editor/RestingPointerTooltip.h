#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shows the tooltip of the control the pointer rests on, inside one component (the
    editor), driven by the pointer's own events alone.

    A pointer that moves within the component starts a single wait; when it ends without
    a further move, press or wheel, the control under the pointer is asked for its tooltip
    (made then, so it tells the value of that moment) and the tip is drawn as the look
    draws tooltips. Nothing runs while the pointer stays still or is elsewhere: unlike a
    tooltip window, which asks for the pointer's position several times a second
    whatever happens, an idle editor costs no wake-up for its tooltips. */
class RestingPointerTooltip : private juce::MouseListener,
                              private juce::Timer
{
public:
    RestingPointerTooltip (juce::Component& area, int restMs);
    ~RestingPointerTooltip() override;

    /** The tip on show, or empty while none shows. */
    juce::String getTipShowing() const { return bubble.isVisible() ? bubble.text : juce::String(); }
    /** Whether the pointer's rest is being timed: false whenever the pointer is still. */
    bool isWaiting() const { return isTimerRunning(); }
    /** The component the tip is drawn in. */
    juce::Component& getBubble() { return bubble; }

    /** The events the area passes on from every component inside it. */
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Ends the wait at once, as if the pointer had rested long enough. */
    void restEnded() { timerCallback(); }

private:
    struct Bubble : public juce::Component
    {
        Bubble();
        void paint (juce::Graphics&) override;
        juce::String text;
    };

    void timerCallback() override;
    void startWaiting (const juce::MouseEvent&);
    void hide();

    juce::Component& area;
    const int restMs;
    Bubble bubble;
    juce::Component::SafePointer<juce::Component> restingOn;
    juce::Point<int> restingAt; // in the area's coordinates

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RestingPointerTooltip)
};
