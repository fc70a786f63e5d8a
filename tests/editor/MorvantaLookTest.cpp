/*
 * Checks the custom look by painting onto small ARGB images and reading back single pixels, and by
 * calling its static size helpers directly. The fixture's drawKnob paints a slider whose fill
 * colour is the accent onto opaque black, so each sampled pixel is exactly accent, exactly black
 * or a known blend. The probe positions in the ring test come from the sizes the geometry test
 * pins down, so a change to rotaryGeometry's ratios moves those probes too.
 */
#include "editor/MorvantaLook.h"
#include "EditorTestSupport.h"

namespace
{
// The popup and combo box tests expect this value without setting any colour, so the look's fixed
// accent must stay equal to it.
const juce::Colour accent { 0xff5bffff };
const juce::Colour black { 0xff000000 };
// Over the 1.6π sweep from 1.2π to 2.8π, position 0.5 lands at 1.2π + 0.8π = 2π, straight up,
// which is the angle the geometry test expects.
constexpr float startAngle = 1.2f * juce::MathConstants<float>::pi;
constexpr float endAngle = 2.8f * juce::MathConstants<float>::pi;

class LookTest : public ::testing::Test
{
protected:
    /** Draws a rotary slider of 100 x 80 on black and returns the picture. */
    juce::Image drawKnob (float position, bool enabled)
    {
        juce::Slider slider;
        slider.setColour (juce::Slider::rotarySliderFillColourId, accent);
        slider.setEnabled (enabled);
        // The image starts transparent; filling it black before drawing makes unlit pixels compare
        // equal to black rather than to zero.
        juce::Image image (juce::Image::ARGB, 100, 80, true);
        juce::Graphics g (image);
        g.fillAll (black);
        look.drawRotarySlider (g, 0, 0, 100, 80, position, startAngle, endAngle, slider);
        return image;
    }

    MorvantaLook look;
};
} // namespace

TEST_F (LookTest, RotaryGeometryOfA100By80Knob)
{
    const auto r = MorvantaLook::rotaryGeometry (0, 0, 100, 80, 0.5f, startAngle, endAngle);
    // For 100 x 80 the centre is (50, 40) and the radius 38, and the other sizes are fixed
    // fractions of it: 0.7 gives 26.6, 0.4 gives 15.2, 0.2 gives 7.6 and 0.1 gives 3.8.
    EXPECT_EQ (r.radius, 38.0f);
    EXPECT_EQ (r.centreX, 50.0f);
    EXPECT_EQ (r.centreY, 40.0f);
    EXPECT_NEAR (r.angle, 2.0f * juce::MathConstants<float>::pi, 1.0e-5f);
    // The ring probes in the next test sit inside these bands: 36 pixels from the centre for the
    // outer ring, between 34.2 and 38, and 25 for the inner ring, between 23.94 and 26.6.
    EXPECT_NEAR (r.radius * 0.9f, 34.2f, 1.0e-4f);
    EXPECT_NEAR (r.innerRingRadius, 26.6f, 1.0e-4f);
    EXPECT_NEAR (r.innerRingRadius * 0.9f, 23.94f, 1.0e-4f);
    EXPECT_NEAR (r.outerCircleRadius, 15.2f, 1.0e-4f);
    EXPECT_NEAR (r.innerCircleRadius, 7.6f, 1.0e-4f);
    EXPECT_NEAR (r.dotRadius, 3.8f, 1.0e-4f);

    // The radius comes from whole halves: 101 x 81 still gives 38.
    EXPECT_EQ (MorvantaLook::rotaryGeometry (10, 20, 101, 81, 0.0f, startAngle, endAngle).radius, 38.0f);
}

// At position 0.5 the pointer is straight up; the outer ring then covers nine o'clock (1.5π,
// between the start angle and the pointer) and the inner ring three o'clock (2.5π, between the
// pointer and the end angle), so the outer ring fills from the start and the inner one from the
// end.
TEST_F (LookTest, RotaryRingsGrowFromOppositeEnds)
{
    struct Probe
    {
        int x, y;
        bool lit;
    };

    struct Case
    {
        float position;
        std::vector<Probe> probes;
    };

    // Nine o'clock on the outer ring is (14, 40), three o'clock (86, 40); on the inner
    // ring (25, 40) and (75, 40). The dot at the centre is always drawn.
    const Case cases[] = {
        { 0.0f, { { 50, 40, true }, { 14, 40, false }, { 86, 40, false }, { 25, 40, false }, { 75, 40, false } } },
        { 0.5f, { { 50, 40, true }, { 14, 40, true }, { 86, 40, false }, { 25, 40, false }, { 75, 40, true } } },
        { 1.0f, { { 50, 40, true }, { 14, 40, true }, { 86, 40, true }, { 25, 40, true }, { 75, 40, true } } },
    };

    for (const auto& c : cases)
    {
        const auto image = drawKnob (c.position, true);

        for (const auto& p : c.probes)
            EXPECT_EQ (argbAt (image, p.x, p.y), (p.lit ? accent : black).getARGB()) << "position " << c.position << " at " << p.x << ", " << p.y;
    }
}

TEST_F (LookTest, DisabledKnobIsGreyWhateverItsColours)
{
    // Full position with the slider disabled: although the fill colour is the bright accent, the
    // ring and the centre both read as half-transparent grey over black.
    const auto image = drawKnob (1.0f, false);
    // Half-transparent grey over black.
    EXPECT_TRUE (coloursClose (image.getPixelAt (14, 40), black.overlaidWith (juce::Colour (0x80808080)))) << std::hex << argbAt (image, 14, 40);
    EXPECT_TRUE (coloursClose (image.getPixelAt (50, 40), black.overlaidWith (juce::Colour (0x80808080))));
}

TEST_F (LookTest, ButtonOutlineIsATenthOfTheHeightWhileOffAndAFillWhileOn)
{
    struct Case
    {
        int height, thickness;
    };

    // Thickness is height / 10 in integer division: 9 gives 0, 25 and 29 give 2, 30 gives 3.
    for (auto c : { Case { 9, 0 }, Case { 10, 1 }, Case { 20, 2 }, Case { 25, 2 }, Case { 29, 2 }, Case { 30, 3 } })
        EXPECT_EQ (MorvantaLook::buttonOutlineThickness (c.height), c.thickness) << c.height;

    const juce::Colour off { 0xff5bffff }, on { 0x805bffff };
    juce::TextButton button;

    auto draw = [&] (int height, bool toggled)
    {
        button.setSize (60, height);
        button.setToggleState (toggled, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 60, height, true);
        juce::Graphics g (image);
        look.drawButtonBackground (g, button, toggled ? on : off, false, false);
        return image;
    };

    // At height 25 the outline is 2 pixels, so columns 0 and 1 carry the colour while column 2 and
    // the middle stay transparent.
    const auto offImage = draw (25, false);
    EXPECT_EQ (argbAt (offImage, 0, 12), off.getARGB());
    EXPECT_EQ (argbAt (offImage, 1, 12), off.getARGB());
    EXPECT_EQ (argbAt (offImage, 2, 12), 0u);
    EXPECT_EQ (argbAt (offImage, 30, 12), 0u);

    // Toggled on, the half-transparent colour fills the middle instead of outlining it.
    const auto onImage = draw (25, true);
    EXPECT_TRUE (coloursClose (onImage.getPixelAt (30, 12), on));

    // Height 9 gives thickness 0, so nothing at all is drawn along the top row.
    const auto small = draw (9, false);
    for (int x : { 0, 30, 59 })
        EXPECT_EQ (argbAt (small, x, 0), 0u);
}

TEST_F (LookTest, PopupItemFontIsCappedByTheItemHeight)
{
    struct Case
    {
        int height;
        float fontHeight;
        int leftBorder;
    };

    // The font height is height / 1.3 capped at 17: 20 gives 15.38, 23 would give 17.69 and is
    // capped, 13 gives 10. The left borders match height × 1.25 with the fraction dropped: 25,
    // 28.75 to 28, 16.25 to 16.
    for (auto c : { Case { 20, 20.0f / 1.3f, 25 }, Case { 23, 17.0f, 28 }, Case { 13, 10.0f, 16 } })
    {
        EXPECT_NEAR (look.popupItemFont (c.height).getHeight(), c.fontHeight, 1.0e-3f) << c.height;
        EXPECT_EQ (MorvantaLook::popupItemLeftBorder (c.height), c.leftBorder) << c.height;
    }

    EXPECT_NEAR (look.popupItemFont (20).getHeight(), 15.38f, 0.01f);
}

TEST_F (LookTest, PopupPiecesUseTheFixedColours)
{
    juce::Image image (juce::Image::ARGB, 120, 20, true);

    {
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, 120, 20);
    }
    EXPECT_EQ (argbAt (image, 0, 0), accent.getARGB());
    EXPECT_EQ (argbAt (image, 60, 10), black.getARGB());

    {
        juce::Graphics g (image);
        // Not a separator, active, highlighted, not ticked and without a submenu, so this paints
        // the highlight bar over the background just drawn.
        look.drawPopupMenuItem (g, { 0, 0, 120, 20 }, false, true, true, false, false, "Item", {}, nullptr, nullptr);
    }
    EXPECT_EQ (argbAt (image, 2, 2), accent.getARGB()); // the highlight bar
    EXPECT_EQ (argbAt (image, 0, 0), accent.getARGB()); // the bar leaves the 1-pixel edge
}

TEST_F (LookTest, ComboBoxShowsArrowsOnlyWhenEnabled)
{
    juce::ComboBox box;
    box.setSize (100, 20);

    auto draw = [&]
    {
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        juce::Graphics g (image);
        // The button area starts at x 80 and is 20 square; the box is never put in a window, so it
        // has no focus.
        look.drawComboBox (g, 100, 20, false, 80, 0, 20, 20, box);
        return image;
    };

    const auto enabled = draw();
    EXPECT_EQ (argbAt (enabled, 0, 10), accent.getARGB()); // 1-pixel outline without focus
    EXPECT_EQ (argbAt (enabled, 1, 10), black.getARGB());
    EXPECT_EQ (argbAt (enabled, 82, 2), accent.getARGB()); // button area
    EXPECT_EQ (argbAt (enabled, 90, 8), black.getARGB()); // inside the upper arrow
    EXPECT_EQ (argbAt (enabled, 90, 12), black.getARGB()); // inside the lower arrow

    // Once the box is disabled the sampled arrow pixels take the button's accent, so no arrows are
    // drawn.
    box.setEnabled (false);
    const auto disabled = draw();
    EXPECT_EQ (argbAt (disabled, 90, 8), accent.getARGB());
    EXPECT_EQ (argbAt (disabled, 90, 12), accent.getARGB());
}
