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

    explicit EditorSizeConstrainer (juce::Component& editor);

    /** The display's usable area (without panels and docks) where the host or the
        Standalone lets the editor know it; replaceable for tests. */
    FindUsableArea findUsableArea = usableAreaOnDesktop;

    /** The width and height the editor may grow to with its top-left corner where it is
        and the window around it (frame, title bar) still within the usable area; nothing
        when that area is not known. */
    std::optional<juce::Point<int>> room() const;

    /** A size to restore (the stored one, or one asked for), made to fit the room: a size
        that fits stays as it is, even outside the limits; a larger one becomes the largest
        size within the limits, the room and the aspect ratio. Nothing when the room is not
        known. */
    std::optional<juce::Point<int>> fitToRoom (juce::Point<int> size) const;

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds, const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight) override;

    /** The window around a component on the screen, its frame included. */
    static juce::Rectangle<int> windowAreaOf (const juce::Component& c);
    static std::optional<juce::Rectangle<int>> usableAreaOnDesktop (const juce::Component& editor);

private:
    /** The maximum width and height within the layout's limits and the room. */
    juce::Point<int> maximumSizeFor (juce::Point<int> room) const;

    juce::Component& editor;
};
