#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's black-and-cyan drawing of buttons, popup menus, combo boxes and rotary
    knobs. Everything else keeps the classic look. Owners set the colours they need
    through the colour table; the class itself holds no state. */
class MorvantaLook : public juce::LookAndFeel_V2
{
public:
    static constexpr juce::uint32 accent = 0xff5bffff;
    static constexpr juce::uint32 accentHalf = 0x805bffff; // headers, source tags, switches that are on
    static constexpr juce::uint32 black = 0xff000000;
    static constexpr juce::uint32 separatorShadow = 0x33000000;
    static constexpr juce::uint32 disabledKnob = 0x80808080;

    /** Where the parts of a rotary knob lie for a given slider area and position. */
    struct RotaryGeometry
    {
        float radius, centreX, centreY, rx, ry, rw, angle;
        float innerRingRadius; // outer radius of the counter-clockwise ring
        float outerCircleRadius; // radius of the larger drawn circle
        float innerCircleRadius; // radius of the smaller drawn circle
        float dotRadius;
    };

    static RotaryGeometry rotaryGeometry (int x, int y, int width, int height, float sliderPos, float startAngle, float endAngle);

    /** Outline thickness of a button that is off: a tenth of its height, truncated. */
    static int buttonOutlineThickness (int height) { return (int) ((float) height * 0.1f); }

    /** Sets up a label as a caption: centred, not editable, in the given text colour.
        Its text editor, which never shows, keeps black text on a clear background. */
    static void setUpCaption (juce::Label&, juce::Colour textColour);

    /** Makes a list box's text keep a fixed ratio to the box's height, as every other
        text of the editor does: fontHeight at a box atBoxHeight pixels high. */
    static void scaleListText (juce::ComboBox&, float fontHeight, float atBoxHeight);

    /** The popup item font: the classic popup font, capped at h / 1.3. */
    juce::Font popupItemFont (int itemHeight);
    static int popupItemLeftBorder (int itemHeight) { return (itemHeight * 5) / 4; }

    /** An outline inside the rectangle, as Graphics::drawRect draws it, but filled edge by
        edge: drawRect fills its four edges as one shape, which the renderer first cuts to
        the whole clip region, and a knob's moving modulation arc leaves a clip of many small
        pieces behind every frame that encloses it. */
    static void drawFrame (juce::Graphics&, juce::Rectangle<int> area, int thickness);

    /** A small padlock filling the area: a shackle over a body, in one colour. It marks
        a panel whose module RANDOM leaves alone. */
    static void drawPadlock (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isMouseOver, bool isButtonDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;

    void drawPopupMenuUpDownArrow (juce::Graphics&, int width, int height, bool isScrollUpArrow) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;

    /** A list box's text at its ratio to the box's height (see scaleListText); boxes
        without one keep the classic font. Their popups keep the popup font. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** A modulated value beside a rotary knob drawn by drawRotarySlider in the same area:
        a thin arc in the current colour from the knob's position to the modulated one,
        between its two rings, with a dot at the modulated end. */
    static void drawModulationArc (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float modulatedPos, float rotaryStartAngle, float rotaryEndAngle);

    /** The radius of that arc, in pixels, for a slider area of this size. */
    static float modulationArcRadius (int width, int height);

    /** The area drawModulationArc can touch, anti-aliased edges and dot included. */
    static juce::Rectangle<int> modulationArcBounds (int x, int y, int width, int height, float sliderPos, float modulatedPos, float rotaryStartAngle, float rotaryEndAngle);
};
