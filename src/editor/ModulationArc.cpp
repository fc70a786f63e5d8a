/*
 * update stores the position and asks for a redraw only when the arc appears, vanishes or moves by
 * at least resolution. draw then spans from the slider's own proportion to that position over the
 * slider's rotary angles.
 */
#include "ModulationArc.h"
#include "MorvantaLook.h"

using namespace juce;

bool ModulationArc::update (float newPosition) noexcept
{
    if (std::isnan (newPosition) && std::isnan (position))
        return false;

    // A move from 0.5 to 0.501 differs by 0.001, which is below 1/512, so there is no redraw.
    if (! std::isnan (newPosition) && ! std::isnan (position) && std::abs (newPosition - position) < resolution)
        return false;

    position = newPosition;
    return true;
}

void ModulationArc::draw (Graphics& g, Slider& slider) const
{
    if (! isShown())
        return;

    const auto rotary = slider.getRotaryParameters();
    const auto bounds = slider.getBounds();
    const auto own = (float) slider.valueToProportionOfLength (slider.getValue());
    g.setColour (slider.findColour (Slider::rotarySliderFillColourId));
    MorvantaLook::drawModulationArc (g, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), own, position, rotary.startAngleRadians, rotary.endAngleRadians);
}
