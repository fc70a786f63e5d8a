/*
 * Sends a press that opens the control menu to onMenuClick and keeps the rest of that press (drag
 * and release) away from juce::Slider, so the knob does not turn.
 */
#include "MenuSlider.h"
#include "ControlMenu.h"

using namespace juce;

void MenuSlider::mouseDown (const MouseEvent& e)
{
    pressOpenedMenu = onMenuClick != nullptr && ControlMenu::isMenuClick (e);

    if (pressOpenedMenu)
        onMenuClick();
    else
        Slider::mouseDown (e);
}

void MenuSlider::mouseDrag (const MouseEvent& e)
{
    if (! pressOpenedMenu)
        Slider::mouseDrag (e);
}

void MenuSlider::mouseUp (const MouseEvent& e)
{
    if (! pressOpenedMenu)
        Slider::mouseUp (e);

    // Cleared on every release, so the next press is judged on its own.
    pressOpenedMenu = false;
}

void MenuSlider::mouseDoubleClick (const MouseEvent& e)
{
    if (! ControlMenu::isMenuClick (e))
        Slider::mouseDoubleClick (e);
}
