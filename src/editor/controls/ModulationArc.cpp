#include "ModulationArc.h"
#include "../MorvantaLook.h"

using namespace juce;

Rectangle<int> ModulationArc::update (float newPosition, Slider& slider)
{
    if (std::isnan (newPosition) && std::isnan (position))
        return {};

    if (! std::isnan (newPosition) && ! std::isnan (position))
    {
        // The dot at the arc's end travels along a circle; a move that shifts it by less
        // than a screen pixel changes nothing worth drawing.
        const auto rotary = slider.getRotaryParameters();
        const auto sweep = rotary.endAngleRadians - rotary.startAngleRadians;
        const auto radius = MorvantaLook::modulationArcRadius (slider.getWidth(), slider.getHeight());
        const auto pixels = std::abs ((newPosition - position) * sweep) * radius * Component::getApproximateScaleFactorForComponent (&slider);

        if (pixels < 1.0f)
            return {};
    }

    // Both arcs start at the knob's own value, so a move changes only the stretch between
    // the old end and the new one; an arc that appears or goes changes its whole length.
    const auto own = (float) slider.valueToProportionOfLength (slider.getValue());
    const auto area = areaBetween (std::isnan (position) ? own : position, std::isnan (newPosition) ? own : newPosition, slider);
    position = newPosition;

    slider.setBufferedToImage (isShown());
    return area;
}

Rectangle<int> ModulationArc::areaBetween (float from, float to, Slider& slider)
{
    const auto rotary = slider.getRotaryParameters();
    const auto bounds = slider.getBounds();
    return MorvantaLook::modulationArcBounds (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), from, to, rotary.startAngleRadians, rotary.endAngleRadians);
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
