/*
 * Draws buttons, popup menus, combo boxes and rotary knobs in black with a cyan accent on top of
 * the classic look, and adds a modulation arc that lies between a knob's two rings. rotaryGeometry
 * is the one place where knob proportions are set. drawRotarySlider, drawModulationArc,
 * modulationArcRadius and modulationArcBounds all take their radii from it, so the arc and its
 * repaint area stay lined up with the rings. Frames are drawn through drawFrame. A combo box's
 * text size is kept in the box's properties as a ratio to its height by scaleListText and read
 * back by getComboBoxFont.
 */
#include "MorvantaLook.h"

using namespace juce;

namespace
{
// Stroke width of the modulation arc is 6% of the knob radius and never less than one pixel: a 40
// px radius gives 2.4 px, and a 10 px radius stays at 1 px.
float modulationArcThickness (float knobRadius) { return jmax (1.0f, 0.06f * knobRadius); }
// Radius of the dot at the arc's modulated end is 8% of the knob radius and at least 1.5 px: a 40
// px radius gives 3.2 px.
float modulationDotRadius (float knobRadius) { return jmax (1.5f, 0.08f * knobRadius); }
} // namespace

void MorvantaLook::setUpCaption (Label& label, Colour textColour)
{
    label.setJustificationType (Justification::centred);
    label.setEditable (false, false);
    label.setColour (Label::textColourId, textColour);
    label.setColour (TextEditor::textColourId, Colours::black);
    label.setColour (TextEditor::backgroundColourId, Colour (0x00000000));
}

namespace
{
// Property key under which scaleListText stores the font-to-height ratio on a box.
const Identifier listTextRatio { "listTextRatio" };
}

void MorvantaLook::scaleListText (ComboBox& box, float fontHeight, float atBoxHeight)
{
    // Stored as a ratio rather than a height, so the font follows later resizes: 14 at 28 px
    // stores 0.5, and a box later laid out 40 px high gets a 20 px font.
    box.getProperties().set (listTextRatio, fontHeight / atBoxHeight);
    box.resized(); // the box takes its text font from the look when it lays out
}

Font MorvantaLook::getComboBoxFont (ComboBox& box)
{
    // A void var means scaleListText was never called for this box.
    const auto& ratio = box.getProperties()[listTextRatio];

    if (ratio.isVoid())
        return LookAndFeel_V2::getComboBoxFont (box);

    // The height is read at each call, so the font tracks the box's current size.
    return Font ((float) box.getHeight() * (float) ratio);
}

// Knob layout from the slider's area. The radius is half the shorter side, halved as an integer,
// less a 2 px margin. rx, ry and rw give the square around the circle. Example: an 80×60 area at
// the origin gives radius 28, centre (40,30), a square at (12,2) of side 56, and circle radii
// 19.6, 11.2, 5.6 and 2.8.
MorvantaLook::RotaryGeometry MorvantaLook::rotaryGeometry (int x, int y, int width, int height, float sliderPos, float startAngle, float endAngle)
{
    RotaryGeometry r {};
    // Integer halving drops an odd pixel, so a 61 px side halves to 30.
    r.radius = (float) jmin (width / 2, height / 2) - 2.0f;
    r.centreX = (float) x + (float) width * 0.5f;
    r.centreY = (float) y + (float) height * 0.5f;
    r.rx = r.centreX - r.radius;
    r.ry = r.centreY - r.radius;
    r.rw = r.radius * 2.0f;
    // Linear between the two angles: sliderPos 0.25 on a range from -2 to 2 radians gives -1.
    r.angle = startAngle + sliderPos * (endAngle - startAngle);
    r.innerRingRadius = (float) (0.7 * (double) r.radius);
    r.outerCircleRadius = (float) (0.4 * (double) r.radius);
    r.innerCircleRadius = (float) (0.2 * (double) r.radius);
    r.dotRadius = (float) (0.1 * (double) r.radius);
    return r;
}

// Caps the popup font so it fits the item with room to spare: a 26 px item allows at most 20 px,
// and a smaller font is kept as it is.
Font MorvantaLook::popupItemFont (int itemHeight)
{
    auto font = getPopupMenuFont();
    const auto maxHeight = (float) itemHeight / 1.3f;

    if (font.getHeight() > maxHeight)
        font.setHeight (maxHeight);

    return font;
}

//==============================================================================
void MorvantaLook::drawButtonBackground (Graphics& g, Button& button, const Colour& backgroundColour, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    g.setColour (backgroundColour);

    // A toggled-on button is filled solid. An off one gets only an outline a tenth of its height
    // thick, so a 30 px button shows a 3 px frame, and one under 10 px high gets none. Hover and
    // press states look the same.
    if (button.getToggleState())
        g.fillRect (0, 0, w, h);
    else
        drawFrame (g, { 0, 0, w, h }, buttonOutlineThickness (h));
}

void MorvantaLook::drawPopupMenuBackground (Graphics& g, int width, int height)
{
    // A black fill with a 1 px accent border around the whole menu.
    g.fillAll (Colour (black));
    g.setColour (Colour (accent));
    drawFrame (g, { 0, 0, width, height }, 1);
}

void MorvantaLook::drawPopupMenuItem (Graphics& g, const Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const String& text, const String& shortcutKeyText, const Drawable* icon, const Colour* textColour)
{
    // Newer framework versions hand in the item's area; the drawing is relative to it.
    Graphics::ScopedSaveState state (g);
    // The origin moves to the item's corner, so every coordinate below is relative to the item.
    // The saved state restores origin, colour, opacity and font on return.
    g.setOrigin (area.getPosition());

    const auto w = area.getWidth();
    const auto h = area.getHeight();
    const auto halfH = (float) h * 0.5f;

    // A separator is a faint dark line with an accent line one pixel below it, inset 5.5 px from
    // each end.
    if (isSeparator)
    {
        g.setColour (Colour (separatorShadow));
        g.drawLine (5.5f, halfH, (float) w - 5.5f, halfH);
        g.setColour (Colour (accent));
        g.drawLine (5.5f, halfH + 1.0f, (float) w - 5.5f, halfH + 1.0f);
        return;
    }

    // A colour given by the item overrides the accent, but only when the item is not highlighted.
    const auto colour = textColour != nullptr ? *textColour : Colour (accent);

    // Highlighting inverts the item: an accent block inset by one pixel with black drawing on it.
    if (isHighlighted)
    {
        g.setColour (Colour (accent));
        g.fillRect (1, 1, w - 2, h - 2);
        g.setColour (Colour (black));
    }
    else
    {
        g.setColour (colour);
    }

    // Inactive items draw their text, tick and arrow at 30% opacity.
    if (! isActive)
        g.setOpacity (0.3f);

    const auto font = popupItemFont (h);
    g.setFont (font);

    // Five quarters of the item height, using integer division: a 24 px item leaves a 30 px column
    // for the tick or icon.
    const auto leftBorder = popupItemLeftBorder (h);

    if (icon != nullptr)
    {
        // onlyReduceInSize keeps a small icon at its own size instead of stretching it to the
        // column.
        icon->drawWithin (g, Rectangle<float> (2.0f, 1.0f, (float) (leftBorder - 4), (float) (h - 2)), RectanglePlacement::centred | RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        const auto ascent = font.getAscent();
        // The tick is scaled to the font's ascent and centred vertically in the column, keeping
        // its proportions.
        g.fillPath (tick, tick.getTransformToScaleToFit (2.0f, halfH - ascent * 0.5f, (float) (leftBorder - 4), ascent, true));
    }

    // One line, squeezed down to 70% width before it is cut short, with 4 px left free on the
    // right.
    g.drawFittedText (text, leftBorder, 0, w - leftBorder - 4, h, Justification::centredLeft, 1, 0.7f);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        // The shortcut is drawn smaller and slightly condensed, right-aligned 8 px from the edge
        // over the same span as the item text.
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, leftBorder, 0, w - leftBorder - 8, h, Justification::centredRight, true);
    }

    if (hasSubMenu)
    {
        // Sized from the uncapped popup font, not the item font. The tip sits 0.6 of the item
        // height from the right edge, and the width is 0.6 of the arrow's height.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) w - (float) h * 0.6f;

        Path arrow;
        arrow.addTriangle (x, halfH - arrowH * 0.5f, x, halfH + arrowH * 0.5f, x + arrowH * 0.6f, halfH);
        g.fillPath (arrow);
    }
}

void MorvantaLook::drawPopupMenuUpDownArrow (Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto halfH = h * 0.5f;

    // Black at mid-height fading to transparent toward the bottom edge for the up arrow and toward
    // the top edge for the down arrow.
    g.setGradientFill (ColourGradient (Colour (black), 0.0f, halfH, Colours::transparentBlack, 0.0f, isScrollUpArrow ? h : 0.0f, false));
    g.fillRect (1, 1, width - 2, height - 2);

    const auto hw = w * 0.5f;
    const auto arrowW = h * 0.3f;
    // The up arrow's base is at 0.6 of the height with its tip at 0.3, and the down arrow swaps
    // the two. The half width is 0.3 of the height.
    const auto y1 = h * (isScrollUpArrow ? 0.6f : 0.3f);
    const auto y2 = h * (isScrollUpArrow ? 0.3f : 0.6f);

    Path arrow;
    arrow.addTriangle (hw - arrowW, y1, hw + arrowW, y1, hw, y2);
    g.setColour (Colour (accent));
    g.fillPath (arrow);
}

void MorvantaLook::drawComboBox (Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW, int buttonH, ComboBox& box)
{
    g.fillAll (Colour (black));

    g.setColour (Colour (accent));
    // An editable box's keys reach it through its label, which holds the focus for it.
    drawFrame (g, { 0, 0, width, height }, box.isEnabled() && box.hasKeyboardFocus (true) ? 2 : 1);
    // The button area is filled solid in the accent, and black arrows are drawn over it
    // afterwards.
    g.fillRect (buttonX, buttonY, buttonW, buttonH);

    // A disabled box keeps the solid button without arrows, and its frame stays 1 px because the
    // focus test also requires the box to be enabled.
    if (! box.isEnabled())
        return;

    const auto bx = (float) buttonX;
    const auto by = (float) buttonY;
    const auto bw = (float) buttonW;
    const auto bh = (float) buttonH;

    Path arrows;
    // One triangle points up in the upper half and one points down in the lower half, with bases
    // 0.1 of the button height apart around its middle.
    arrows.addTriangle (bx + bw * 0.5f, by + bh * 0.25f, bx + bw * 0.7f, by + bh * 0.45f, bx + bw * 0.3f, by + bh * 0.45f);
    arrows.addTriangle (bx + bw * 0.5f, by + bh * 0.75f, bx + bw * 0.7f, by + bh * 0.55f, bx + bw * 0.3f, by + bh * 0.55f);
    g.setColour (Colour (black));
    g.fillPath (arrows);
}

void MorvantaLook::drawRotarySlider (Graphics& g, int x, int y, int width, int height, float sliderPos, float startAngle, float endAngle, Slider& slider)
{
    const auto r = rotaryGeometry (x, y, width, height, sliderPos, startAngle, endAngle);

    // A disabled knob ignores the slider's fill colour and uses the grey from the colour table.
    // The circles below take the same colour.
    g.setColour (slider.isEnabled() ? slider.findColour (Slider::rotarySliderFillColourId) : Colour (disabledKnob));

    // Outer ring grows clockwise from the start, the inner one counter-clockwise from the
    // end, both by the same angle.
    Path outerRing;
    // A hole ratio of 0.9 leaves a band from 0.9 to 1 of the radius.
    outerRing.addPieSegment (r.rx, r.ry, r.rw, r.rw, startAngle, r.angle, 0.9f);
    g.fillPath (outerRing);

    // This offset and size keep the inner ring concentric: a 28 px radius gives an offset of 8.4
    // and a side of 39.2, so its outer radius is 19.6, matching innerRingRadius.
    const auto offset = (float) (0.3 * (double) r.radius);
    const auto innerSize = (float) (0.7 * (double) r.rw);
    Path innerRing;
    // At sliderPos 0 both rings are empty, and at 1 both are full.
    innerRing.addPieSegment (r.rx + offset, r.ry + offset, innerSize, innerSize, endAngle, endAngle - (r.angle - startAngle), 0.9f);
    g.fillPath (innerRing);

    // Square bounds of a circle of the given radius around the knob centre.
    auto circle = [&r] (float radius)
    { return Rectangle<float> (r.centreX - radius, r.centreY - radius, radius * 2.0f, radius * 2.0f); };

    // Two outlined circles at 0.4 and 0.2 of the radius and a filled dot at 0.1 form the knob's
    // hub.
    g.drawEllipse (circle (r.outerCircleRadius), 1.2f);
    g.drawEllipse (circle (r.innerCircleRadius), 1.2f);
    g.fillEllipse (circle (r.dotRadius));
}

void MorvantaLook::drawFrame (Graphics& g, Rectangle<int> area, int thickness)
{
    // Each removeFrom call trims the rectangle that remains, so the edges never overlap: a 100×30
    // area at thickness 2 fills 100×2 twice, then 2×26 twice.
    auto r = area.toFloat();
    const auto t = (float) thickness;
    g.fillRect (r.removeFromTop (t));
    g.fillRect (r.removeFromBottom (t));
    g.fillRect (r.removeFromLeft (t));
    g.fillRect (r.removeFromRight (t));
}

void MorvantaLook::drawPadlock (Graphics& g, Rectangle<float> area, Colour colour)
{
    const auto w = area.getWidth(), h = area.getHeight();
    // The body covers the lower 55% of the area and the middle 70% of its width.
    const Rectangle<float> body (area.getX() + w * 0.15f, area.getY() + h * 0.45f, w * 0.7f, h * 0.55f);

    // The shackle: two legs standing on the body, joined by a half circle.
    const auto thickness = w * 0.12f;
    const auto shackleWidth = w * 0.44f;
    const auto left = area.getCentreX() - shackleWidth * 0.5f;
    // Set half a stroke below the top, so the stroked arc's outer edge touches the area's top.
    const auto top = area.getY() + thickness * 0.5f;
    Path shackle;
    shackle.startNewSubPath (left, body.getY());
    // From -π/2 to π/2, measured clockwise from twelve o'clock, is the circle's upper half. The
    // arc joins the left leg's end with a line, because it does not start a new subpath.
    shackle.addArc (left, top, shackleWidth, shackleWidth, -MathConstants<float>::halfPi, MathConstants<float>::halfPi);
    shackle.lineTo (left + shackleWidth, body.getY());

    g.setColour (colour);
    g.strokePath (shackle, PathStrokeType (thickness));
    // The body is filled after the shackle, so it covers the legs' stroke ends.
    g.fillRoundedRectangle (body, h * 0.08f);
}

void MorvantaLook::drawModulationArc (Graphics& g, int x, int y, int width, int height, float sliderPos, float modulatedPos, float startAngle, float endAngle)
{
    // Uses the same geometry as drawRotarySlider, so the arc starts exactly where the rings end.
    // modulatedPos maps to an angle the same way sliderPos does.
    const auto r = rotaryGeometry (x, y, width, height, sliderPos, startAngle, endAngle);
    const auto modulatedAngle = startAngle + modulatedPos * (endAngle - startAngle);

    const auto arcRadius = modulationArcRadius (width, height);
    const auto thickness = modulationArcThickness (r.radius);

    Path arc;
    arc.addCentredArc (r.centreX, r.centreY, arcRadius, arcRadius, 0.0f, r.angle, modulatedAngle, true);
    // Drawn in the caller's current colour, with round caps.
    g.strokePath (arc, PathStrokeType (thickness, PathStrokeType::curved, PathStrokeType::rounded));

    // Uses the same clockwise-from-top angles as the arc, so the dot lands on the arc's modulated
    // end.
    const auto end = Point<float> (r.centreX, r.centreY).getPointOnCircumference (arcRadius, modulatedAngle);
    const auto dot = modulationDotRadius (r.radius);
    g.fillEllipse (end.x - dot, end.y - dot, dot * 2.0f, dot * 2.0f);
}

float MorvantaLook::modulationArcRadius (int width, int height)
{
    // Midway between the outer ring (0.9 to 1 of the radius) and the inner one (up to 0.7).
    return 0.8f * rotaryGeometry (0, 0, width, height, 0.0f, 0.0f, 0.0f).radius;
}

Rectangle<int> MorvantaLook::modulationArcBounds (int x, int y, int width, int height, float sliderPos, float modulatedPos, float startAngle, float endAngle)
{
    // Computed exactly as in drawModulationArc, so the bounds match what is drawn.
    const auto r = rotaryGeometry (x, y, width, height, sliderPos, startAngle, endAngle);
    const auto modulatedAngle = startAngle + modulatedPos * (endAngle - startAngle);
    const auto arcRadius = modulationArcRadius (width, height);
    const Point<float> centre (r.centreX, r.centreY);

    // The arc's two ends and every quarter turn it passes through bound it.
    const auto from = jmin (r.angle, modulatedAngle);
    const auto to = jmax (r.angle, modulatedAngle);
    const auto quarter = MathConstants<float>::halfPi;
    Point<float> points[8];
    int numPoints = 0;
    points[numPoints++] = centre.getPointOnCircumference (arcRadius, from);
    points[numPoints++] = centre.getPointOnCircumference (arcRadius, to);

    // Visits each multiple of π/2 from the lower angle up to, but not including, the higher one;
    // at these the circle reaches an extreme in x or y. The count cap keeps the array within its 8
    // slots. Example: 0.3 to 2.0 adds only the π/2 point, the rightmost.
    for (auto angle = std::ceil (from / quarter) * quarter; angle < to && numPoints < 8; angle += quarter)
        points[numPoints++] = centre.getPointOnCircumference (arcRadius, angle);

    // Encloses only the arc's centre line.
    const auto area = Rectangle<float>::findAreaContainingPoints (points, numPoints);

    // The wider of the dot and the stroke, and a pixel for the anti-aliased edge.
    const auto reach = jmax (modulationDotRadius (r.radius), 0.5f * modulationArcThickness (r.radius)) + 1.0f;
    // With a 28 px knob radius, the dot (2.24) is wider than half the 1.68 stroke (0.84), so the
    // box grows 3.24 px on each side and is then rounded outward to whole pixels.
    return area.expanded (reach).getSmallestIntegerContainer();
}
