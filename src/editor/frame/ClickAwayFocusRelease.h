#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Takes the keyboard focus from a component when the user clicks anywhere else in its
    window. A click on a control that does not take the focus itself (a knob, a button)
    would otherwise leave it where it was: in the preset box, whose arrow keys then load
    the neighbouring preset over every edit made since. The focus goes to the editor, which
    keeps the undo keys; without one, nothing has it.

    It listens to every click in the window that holds the component, following the
    component as it is added to or removed from a window. */
class ClickAwayFocusRelease : private juce::MouseListener,
                              private juce::ComponentListener
{
public:
    explicit ClickAwayFocusRelease (juce::Component& holder);
    ~ClickAwayFocusRelease() override;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void listenToWindow();

    juce::Component& holder;
    juce::Component::SafePointer<juce::Component> window;
};
