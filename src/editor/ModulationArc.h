#pragma once

#include <cmath>
#include <juce_gui_basics/juce_gui_basics.h>
#include <limits>

/** Where a knob's modulated value is now, drawn over the knob while modulations are
    shown: a thin arc from the knob's own value to the modulated one, ending in a dot. It
    remembers the position it was last drawn at, so a poll can tell whether the picture
    changes at all. */
class ModulationArc
{
public:
    /** Changes smaller than this share of the sweep move no pixel of a knob. */
    static constexpr float resolution = 1.0f / 512.0f;

    /** Takes the modulated position (0 to 1 along the knob's sweep, NaN for none) and
        says whether the knob must be drawn again. */
    bool update (float position) noexcept;

    bool isShown() const noexcept { return ! std::isnan (position); }
    float getPosition() const noexcept { return position; }

    /** Draws the arc over a rotary slider at its bounds in the graphics' coordinates, from
        the slider's own position; nothing while no position is shown. */
    void draw (juce::Graphics&, juce::Slider&) const;

private:
    float position = std::numeric_limits<float>::quiet_NaN();
};
