#pragma once

#include <cmath>
#include <juce_gui_basics/juce_gui_basics.h>
#include <limits>

/** Where a knob's modulated value is now, drawn over the knob while modulations are
    shown: a thin arc from the knob's own value to the modulated one, ending in a dot. It
    remembers the position it was last drawn at, so a poll can tell which pixels change,
    if any. */
class ModulationArc
{
public:
    /** Takes the modulated position (0 to 1 along the knob's sweep, NaN for none) for the
        rotary slider the arc is drawn over, and returns the area of the slider's parent to
        draw again: the stretch between the arc's old end and its new one (the whole arc when
        it appears or goes), or nothing while the arc's end would move by
        less than a pixel of the screen (the arc then stays where it was drawn).

        While the arc is shown the slider keeps its own drawing in an image, so moving the
        arc does not draw the knob again; without the arc it draws directly, as ever. */
    juce::Rectangle<int> update (float position, juce::Slider&);

    bool isShown() const noexcept { return ! std::isnan (position); }
    float getPosition() const noexcept { return position; }

    /** Draws the arc over a rotary slider at its bounds in the graphics' coordinates, from
        the slider's own position; nothing while no position is shown. */
    void draw (juce::Graphics&, juce::Slider&) const;

private:
    /** The area an arc between these two positions covers, in the slider's parent. */
    static juce::Rectangle<int> areaBetween (float from, float to, juce::Slider&);

    float position = std::numeric_limits<float>::quiet_NaN();
};
