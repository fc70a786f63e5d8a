/*
 * Checks ParamDisplayComponent, the read-out of the last edited parameter's name and value, fed by
 * a ParameterKnob on parameter 7 that the fixture polls once. Only edits made through the knob
 * reach the read-out, and the processor keeps the last one for a read-out created later. Lines,
 * font and painting follow the component's size.
 */
#include "editor/frame/ParamDisplayComponent.h"
#include "../EditorTestSupport.h"
#include "editor/controls/ParameterKnob.h"

namespace
{
class ReadoutTest : public ::testing::Test
{
protected:
    ReadoutTest()
    {
        knob.poll();
    }

    MorvantaAudioProcessor processor;
    ParamDisplayComponent display { processor };
    // Members are built in declaration order, so the knob is made from a processor that already
    // exists, and the constructor's poll syncs it.
    ParameterKnob knob { processor, 7, "Cutoff" };
};
} // namespace

TEST_F (ReadoutTest, ShowsTheLastEditAndIgnoresHostAutomation)
{
    display.poll();
    EXPECT_EQ (display.getNameLabel().getText(), "");
    EXPECT_EQ (display.getValueLabel().getText(), "");

    knob.getSlider().setValue (0.5, juce::sendNotificationSync);
    display.poll();
    EXPECT_EQ (display.getNameLabel().getText(), "Filter1_Cutoff");
    EXPECT_EQ (display.getValueLabel().getText(), "2765.00 Hz");

    // setParameter is the host's path, so neither change replaces the knob edit on display, not
    // even one to the same parameter.
    processor.setParameter (7, 0.0f);
    processor.setParameter (18, 0.1f);
    display.poll();
    EXPECT_EQ (display.getNameLabel().getText(), "Filter1_Cutoff");
    EXPECT_EQ (display.getValueLabel().getText(), "2765.00 Hz");
}

TEST_F (ReadoutTest, ANewReadoutShowsWhatTheProcessorKept)
{
    knob.getSlider().setValue (0.25, juce::sendNotificationSync);

    // A read-out created after the edit shows it on its first poll.
    ParamDisplayComponent later { processor };
    later.poll();
    EXPECT_EQ (later.getNameLabel().getText(), "Filter1_Cutoff");
    EXPECT_EQ (later.getValueLabel().getText(), "706.25 Hz");
}

TEST_F (ReadoutTest, LinesAndFontScaleWithTheHeight)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> name, value;
        float fontHeight;
    };

    // Each line takes half the height and the font 24/70 of it: 42 gives 21-pixel lines and 14.4;
    // an odd 31 gives two 16-pixel lines.
    const Case cases[] = {
        { 200, 70, { 0, 0, 200, 35 }, { 0, 35, 200, 35 }, 24.0f },
        { 200, 42, { 0, 0, 200, 21 }, { 0, 21, 200, 21 }, 14.4f },
        { 400, 84, { 0, 0, 400, 42 }, { 0, 42, 400, 42 }, 28.8f },
        { 150, 31, { 0, 0, 150, 16 }, { 0, 16, 150, 16 }, 31.0f * 24.0f / 70.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        display.setSize (c.width, c.height);
        EXPECT_EQ (display.getNameLabel().getBounds(), c.name);
        EXPECT_EQ (display.getValueLabel().getBounds(), c.value);
        EXPECT_NEAR (display.getFont().getHeight(), c.fontHeight, 1.0e-3f);
        EXPECT_NEAR (display.getValueLabel().getFont().getHeight(), c.fontHeight, 1.0e-3f);
    }
}

TEST_F (ReadoutTest, PaintsAnAccentBoxWithASheenToTheLowerRight)
{
    display.setSize (200, 70);
    const auto image = display.createComponentSnapshot (display.getLocalBounds());

    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), 0xff5bffffu);
    EXPECT_EQ (image.getPixelAt (199, 69).getARGB(), 0xff000000u); // the labels' black outline

    // Towards the lower right corner white is blended in: red rises above the accent's.
    EXPECT_GT ((int) image.getPixelAt (195, 65).getRed(), 0x5b + 10);
}
