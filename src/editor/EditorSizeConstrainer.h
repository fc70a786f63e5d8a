#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

/** The editor's size limits: the layout's minimum and maximum at a fixed aspect ratio and,
    while the editor is on a screen, no larger than the room it has there, so that a drag
    of the resize corner never takes the window (the corner included) off the screen. The
    minimum holds even on a screen smaller than it. */
class EditorSizeConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    /** The usable area (screen coordinates) of the display that shows the editor's window,
        or nothing when the editor is not on the desktop or no display shows it. */
    using FindUsableArea = std::function<std::optional<juce::Rectangle<int>> (const juce::Component& editor)>;

    /** Whether the editor's window stays where it is (a host's window, and always while the
        corner is dragged) or may be moved to make room (a window of the plug-in's own). */
    enum class Window
    {
        staysWhereItIs,
        mayMove
    };

    explicit EditorSizeConstrainer (juce::Component& editor);

    /** The display's usable area (without panels and docks) where the host or the
        Standalone lets the editor know it; replaceable for tests. */
    FindUsableArea findUsableArea = usableAreaOnDesktop;

    /** The width and height the editor may take with the window around it (frame, title
        bar) still within the usable area: with its top-left corner where it is, or anywhere
        on the screen when the window may move; nothing when that area is not known. */
    std::optional<juce::Point<int>> room (Window window) const;

    /** A size to restore (the stored one, or one asked for), made to fit the room: a size
        that fits stays as it is, even outside the limits; a larger one becomes the largest
        size within the limits, the room and the aspect ratio. Nothing when the room is not
        known. */
    std::optional<juce::Point<int>> fitToRoom (juce::Point<int> size, Window window) const;

    /** Where the editor's top-level component goes so that its window lies within the usable
        area (its top-left corner, when it is the larger); nothing when the area is not
        known or the window lies within it already. */
    std::optional<juce::Point<int>> windowPositionOnScreen() const;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds, const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight) override;

    /** The window around a component on the screen, its frame included. */
    static juce::Rectangle<int> windowAreaOf (const juce::Component& c);
    static std::optional<juce::Rectangle<int>> usableAreaOnDesktop (const juce::Component& editor);

private:
    /** The maximum width and height within the layout's limits and the room. */
    juce::Point<int> maximumSizeFor (juce::Point<int> room) const;

    juce::Component& editor;
};
