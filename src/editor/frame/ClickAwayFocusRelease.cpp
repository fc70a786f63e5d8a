/*
 * Listens for mouse presses anywhere in the holder's top-level window. When the focus is inside
 * the holder but the press lands outside it, the focus moves to the enclosing editor or is
 * dropped. It re-attaches whenever the holder's parents change.
 */
#include "ClickAwayFocusRelease.h"
#include <juce_audio_processors/juce_audio_processors.h>

using namespace juce;

ClickAwayFocusRelease::ClickAwayFocusRelease (Component& holderToRelease) : holder (holderToRelease)
{
    holder.addComponentListener (this);
    listenToWindow();
}

ClickAwayFocusRelease::~ClickAwayFocusRelease()
{
    holder.removeComponentListener (this);

    if (window != nullptr)
        window->removeMouseListener (this);
}

void ClickAwayFocusRelease::componentParentHierarchyChanged (Component&)
{
    listenToWindow();
}

void ClickAwayFocusRelease::listenToWindow()
{
    auto* top = holder.getTopLevelComponent();

    // Already listening to this window, so there is nothing to change.
    if (top == window.getComponent())
        return;

    if (window != nullptr)
        window->removeMouseListener (this);

    // A holder that is itself top-level has no surrounding window to listen to.
    window = top != &holder ? top : nullptr;

    if (window != nullptr)
        window->addMouseListener (this, true);
}

void ClickAwayFocusRelease::mouseDown (const MouseEvent& e)
{
    // Heard after the clicked component has taken the focus, if it wants it.
    auto* focused = Component::getCurrentlyFocusedComponent();

    auto within = [this] (Component* c)
    { return c == &holder || holder.isParentOf (c); };

    // Nothing happens if no component has the focus, the focus is outside the holder, or the press
    // landed inside the holder.
    if (focused == nullptr || ! within (focused) || within (e.eventComponent))
        return;

    if (auto* editor = holder.findParentComponentOfClass<AudioProcessorEditor>(); editor != nullptr && editor->getWantsKeyboardFocus())
        editor->grabKeyboardFocus();
    else
        focused->giveAwayKeyboardFocus();
}
