#include "EditorSizeConstrainer.h"

using namespace juce;

EditorSizeConstrainer::EditorSizeConstrainer (Component& e) : editor (e) {}

Rectangle<int> EditorSizeConstrainer::windowAreaOf (const Component& c)
{
    const auto* top = c.getTopLevelComponent();
    auto area = top->getScreenBounds();

    if (auto* peer = top->getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            area = frame->addedTo (area);

    return area;
}

std::optional<Rectangle<int>> EditorSizeConstrainer::usableAreaOnDesktop (const Component& e)
{
    if (e.getPeer() == nullptr || ! e.isShowing())
        return std::nullopt;

    const auto window = windowAreaOf (e);
    const auto* display = Desktop::getInstance().getDisplays().getDisplayForRect (window);

    // A window no display shows (an embedding host that gave no position) has no room to keep to.
    if (display == nullptr || display->totalArea.getIntersection (window).isEmpty())
        return std::nullopt;

    return display->userArea;
}

std::optional<Point<int>> EditorSizeConstrainer::room (Window where) const
{
    const auto area = findUsableArea (editor);

    if (! area.has_value())
        return std::nullopt;

    // In the editor's own coordinates, where it spans (0, 0) to its width and height: what
    // the window adds around the editor stays, and the rest of the area is room.
    const auto usable = editor.getLocalArea (nullptr, *area);
    const auto window = editor.getLocalArea (nullptr, windowAreaOf (editor));
    const Point<int> besides (window.getWidth() - editor.getWidth(), window.getHeight() - editor.getHeight());

    if (where == Window::mayMove)
        return Point<int> (usable.getWidth(), usable.getHeight()) - besides;

    const Point<int> rightAndBelow (window.getRight() - editor.getWidth(), window.getBottom() - editor.getHeight());
    return Point<int> (usable.getRight(), usable.getBottom()) - rightAndBelow;
}

std::optional<Point<int>> EditorSizeConstrainer::windowPositionOnScreen() const
{
    const auto area = findUsableArea (editor);

    if (! area.has_value())
        return std::nullopt;

    const auto window = windowAreaOf (editor);
    const Point<int> placed (jmax (area->getX(), jmin (window.getX(), area->getRight() - window.getWidth())),
                             jmax (area->getY(), jmin (window.getY(), area->getBottom() - window.getHeight())));

    if (placed == window.getPosition())
        return std::nullopt;

    return editor.getTopLevelComponent()->getPosition() + (placed - window.getPosition());
}

Point<int> EditorSizeConstrainer::maximumSizeFor (Point<int> r) const
{
    return { jlimit (getMinimumWidth(), getMaximumWidth(), r.x), jlimit (getMinimumHeight(), getMaximumHeight(), r.y) };
}

std::optional<Point<int>> EditorSizeConstrainer::fitToRoom (Point<int> size, Window where) const
{
    const auto r = room (where);

    if (! r.has_value())
        return std::nullopt;

    if (size.x <= r->x && size.y <= r->y)
        return size;

    const auto maximum = maximumSizeFor (*r);
    auto width = jlimit (getMinimumWidth(), maximum.x, size.x);
    auto height = jlimit (getMinimumHeight(), maximum.y, size.y);

    if (const auto ratio = getFixedAspectRatio(); ratio > 0.0)
    {
        // Shrink the side that is too long for the other; both stay within the limits.
        if (width > height * ratio)
            width = roundToInt (height * ratio);
        else
            height = roundToInt (width / ratio);
    }

    return Point<int> (width, height);
}

void EditorSizeConstrainer::checkBounds (Rectangle<int>& bounds, const Rectangle<int>& previousBounds, const Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    const auto layoutMaximum = Point<int> (getMaximumWidth(), getMaximumHeight());

    // The framework's own checks, run with the room as the maximum for this call. The
    // bounds checked hold the window's frame when the editor is a window of its own.
    if (const auto r = room (Window::staysWhereItIs))
    {
        const Point<int> frame (previousBounds.getWidth() - editor.getWidth(), previousBounds.getHeight() - editor.getHeight());
        const auto maximum = maximumSizeFor (*r + frame);
        setMaximumSize (maximum.x, maximum.y);
    }

    ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft, isStretchingBottom, isStretchingRight);
    setMaximumSize (layoutMaximum.x, layoutMaximum.y);
}
