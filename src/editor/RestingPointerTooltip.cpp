/*
 * Times a pointer's rest over any control in the area, then shows that control's tooltip in a
 * child bubble. Enter and move restart the wait. Press, wheel and leaving the resting control
 * cancel it and hide the bubble. Each wait fires at most once, because its callback stops the
 * timer first.
 */
#include "RestingPointerTooltip.h"

using namespace juce;

RestingPointerTooltip::Bubble::Bubble()
{
    // Clicks pass through the bubble to the controls under it.
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
}

void RestingPointerTooltip::Bubble::paint (Graphics& g)
{
    getLookAndFeel().drawTooltip (g, text, getWidth(), getHeight());
}

RestingPointerTooltip::RestingPointerTooltip (Component& owner, int rest)
    : area (owner), restMs (rest)
{
    area.addChildComponent (bubble);
    // true asks for events from every nested child, not just the area itself.
    area.addMouseListener (this, true);
}

RestingPointerTooltip::~RestingPointerTooltip()
{
    stopTimer();
    area.removeMouseListener (this);
    area.removeChildComponent (&bubble);
}

void RestingPointerTooltip::mouseEnter (const MouseEvent& e) { startWaiting (e); }

void RestingPointerTooltip::mouseMove (const MouseEvent& e)
{
    // A move that stays on the control whose tip shows keeps the tip.
    if (bubble.isVisible() && e.eventComponent == restingOn.getComponent())
        return;

    startWaiting (e);
}

void RestingPointerTooltip::mouseExit (const MouseEvent& e)
{
    // Moving onto a child ends the parent with an exit and starts the child with an enter.
    if (e.eventComponent == restingOn.getComponent())
    {
        stopTimer();
        hide();
    }
}

void RestingPointerTooltip::mouseDown (const MouseEvent&)
{
    stopTimer();
    hide();
}

void RestingPointerTooltip::mouseWheelMove (const MouseEvent&, const MouseWheelDetails&)
{
    stopTimer();
    hide();
}

void RestingPointerTooltip::startWaiting (const MouseEvent& e)
{
    hide();
    restingOn = e.eventComponent;
    // Kept in area coordinates, so the look places the bubble relative to the area's bounds.
    restingAt = e.getEventRelativeTo (&area).getPosition();
    startTimer (restMs);
}

void RestingPointerTooltip::timerCallback()
{
    stopTimer();
    auto* control = restingOn.getComponent();

    // The control may have been deleted, hidden or blocked by a modal window during the wait, and
    // then no tip shows.
    if (control == nullptr || ! control->isShowing() || control->isCurrentlyBlockedByAnotherModalComponent())
        return;

    auto* client = dynamic_cast<TooltipClient*> (control);
    const auto tip = client != nullptr ? client->getTooltip() : String();

    if (tip.isEmpty())
        return;

    bubble.text = tip;
    bubble.setBounds (area.getLookAndFeel().getTooltipBounds (tip, restingAt, area.getLocalBounds()));
    bubble.setVisible (true);
    bubble.toFront (false);
    bubble.repaint();
}

void RestingPointerTooltip::hide()
{
    if (bubble.isVisible())
        bubble.setVisible (false);
}
