#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The slider of a knob or depth field. A press that opens the control's menu (see
    ControlMenu::isMenuClick) goes to its owner instead of turning it, and its tooltip is
    whatever its owner says at the moment the pointer rests on it. */
class MenuSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    /** Called for a press that opens the control's menu. */
    std::function<void()> onMenuClick;
    /** The tooltip; without it the slider has none. */
    std::function<juce::String()> tooltipText;

    juce::String getTooltip() override { return tooltipText != nullptr ? tooltipText() : juce::String(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    // The rest of a press that opened the menu is the menu's, not the slider's.
    bool pressOpenedMenu = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuSlider)
};
