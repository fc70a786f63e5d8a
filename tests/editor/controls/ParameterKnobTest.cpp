/*
 * Exercises ParameterKnob against a real MorvantaAudioProcessor, addressed by parameter index.
 * Each test builds a knob and calls poll() to pull the processor's current value into the slider.
 * It then drives either the slider or the processor and checks the other side: layout and font at
 * several sizes, and whether the table makes it a whole-number knob with a value label. It also
 * checks the begin/set/end events a HostEventLog records for each slider change, and that host
 * automation reaches the knob only at the next poll without being sent back. A parameterised suite
 * checks how the tempo menu turns a note length into a buffer size.
 */
#include "editor/controls/ParameterKnob.h"
#include "../EditorTestSupport.h"

namespace
{
// Indices into the processor's parameter table; the same numbers appear in the expected event
// strings, e.g. "begin 7" for filter1Cutoff.
constexpr int filter1Cutoff = 7;
constexpr int buffer1Size = 0, buffer1Ratio = 2, buffer2Size = 3, buffer2Ratio = 5;
constexpr int buffer1Repeats = 1, globalGain = 19;
constexpr int lfo1Wave = 20, lfo1SyncedRate = 24;

// gtest builds a new fixture for every test, so each test gets its own processor.
class KnobTest : public ::testing::Test
{
protected:
    MorvantaAudioProcessor processor;
};
} // namespace

TEST_F (KnobTest, CaptionStripAndFontFollowTheKnobHeight)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> slider, caption;
        float fontHeight;
    };

    // The font is 0.16 of the whole height, not of the rounded caption strip: at 80 x 37 the
    // slider gets 30 rows and the caption 7, while the font is 37 x 0.16 = 5.92.
    const Case cases[] = {
        { 100, 100, { 0, 0, 100, 80 }, { 0, 80, 100, 20 }, 16.0f },
        { 60, 50, { 0, 0, 60, 40 }, { 0, 40, 60, 10 }, 8.0f },
        { 80, 37, { 0, 0, 80, 30 }, { 0, 30, 80, 7 }, 5.92f },
        { 150, 200, { 0, 0, 150, 160 }, { 0, 160, 150, 40 }, 32.0f },
    };

    ParameterKnob floatKnob (processor, filter1Cutoff, "Cutoff");
    ParameterKnob intKnob (processor, lfo1Wave, "Wave");

    // One knob goes through every size in turn: the font must stay proportional to the
    // height however many layouts it has seen.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        floatKnob.setSize (c.width, c.height);
        intKnob.setSize (c.width, c.height);

        EXPECT_EQ (floatKnob.getSlider().getBounds(), c.slider);
        // The float knob has no caption label of its own; its caption is painted into this area,
        // while the int knob puts its label in the same rectangle.
        EXPECT_EQ (floatKnob.getCaptionArea(), c.caption);
        EXPECT_NEAR (floatKnob.getFont().getHeight(), c.fontHeight, 1.0e-3f);

        EXPECT_EQ (intKnob.getSlider().getBounds(), c.slider);
        EXPECT_EQ (intKnob.getLabel().getBounds(), c.caption);
        EXPECT_NEAR (intKnob.getFont().getHeight(), c.fontHeight, 1.0e-3f);
        EXPECT_NEAR (intKnob.getLabel().getFont().getHeight(), c.fontHeight, 1.0e-3f);
    }
}

TEST_F (KnobTest, TheTableDecidesWhetherAKnobShowsWholeNumbersWithTheirNames)
{
    // Only values with names (waves, synced rates) make a whole-number knob with a label;
    // a stepped parameter without names (Repeats) keeps the normalised knob and its
    // painted caption.
    struct Case
    {
        int index;
        const char* name;
        bool wholeNumbers;
        double maximum;
    };

    // Float knobs run over the normalised 0..1 range whatever the parameter's steps, while the
    // whole-number knobs reach 5 and 17, the highest whole values of those parameters.
    const Case cases[] = {
        { filter1Cutoff, "Float Parameter Knob", false, 1.0 },
        { buffer1Repeats, "Float Parameter Knob", false, 1.0 },
        { lfo1Wave, "Int Parameter Knob", true, 5.0 },
        { lfo1SyncedRate, "Int Parameter Knob", true, 17.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        ParameterKnob knob (processor, c.index, "Knob");
        EXPECT_EQ (knob.getName(), c.name);
        EXPECT_EQ (knob.showsWholeNumbers(), c.wholeNumbers);
        // The value label is parented to the knob only for whole-number knobs; float knobs paint
        // their caption instead.
        EXPECT_EQ (knob.getLabel().getParentComponent() == &knob, c.wholeNumbers);
        EXPECT_EQ (knob.getSlider().getMinimum(), 0.0);
        EXPECT_EQ (knob.getSlider().getMaximum(), c.maximum);
    }
}

TEST_F (KnobTest, EveryValueOfADragIsOneWholeEditToTheHost)
{
    ParameterKnob knob (processor, filter1Cutoff, "Cutoff");
    knob.poll();
    // The log starts after the first poll, so it holds only the slider changes below.
    HostEventLog log (processor);

    // Each setValue stands for one drag step, and each becomes its own begin/set/end gesture
    // rather than one gesture held open across the drag.
    for (double v : { 0.25, 0.5, 0.75 })
        knob.getSlider().setValue (v, juce::sendNotificationSync);

    const std::vector<std::string> expected {
        "begin 7", "set 7 0.250000", "end 7", "begin 7", "set 7 0.500000", "end 7", "begin 7", "set 7 0.750000", "end 7"
    };
    EXPECT_EQ (log.events, expected);
    EXPECT_FLOAT_EQ (processor.getParameter (filter1Cutoff), 0.75f);
}

TEST_F (KnobTest, HostAutomationMovesTheKnobAtTheNextPollAndSendsNothingBack)
{
    ParameterKnob floatKnob (processor, filter1Cutoff, "Cutoff");
    ParameterKnob intKnob (processor, lfo1Wave, "Wave");
    floatKnob.poll();
    intKnob.poll();
    HostEventLog log (processor);

    // setParameter is the host-automation path: 0.6 on the Wave knob, whose range is 0..5, reads
    // back as 0.6 x 5 = 3, which the label names "SawD".
    processor.setParameter (filter1Cutoff, 0.3f);
    processor.setParameter (lfo1Wave, 0.6f);
    floatKnob.poll();
    intKnob.poll();

    EXPECT_NEAR (floatKnob.getSlider().getValue(), 0.3, 1.0e-9);
    EXPECT_EQ (intKnob.getSlider().getValue(), 3.0);
    EXPECT_EQ (intKnob.getLabel().getText(), "SawD");
    // Nothing is recorded, so the polls moved the sliders without reporting the change back to the
    // host.
    EXPECT_TRUE (log.events.empty());
    EXPECT_FLOAT_EQ (processor.getParameter (filter1Cutoff), 0.3f);
}

TEST_F (KnobTest, DoubleClickReturnsExactlyToTheDefault)
{
    // Defaults that are not multiples of the knob's step are the ones that can go wrong:
    // Repeats' default would truncate to 2 instead of 3, the gain would read -0.01 dB.
    struct Case
    {
        int index;
        const char* defaultText;
    };

    const Case cases[] = { { filter1Cutoff, "11000.00 Hz" }, { buffer1Repeats, "3  " }, { globalGain, "0.00 dB" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        ParameterKnob knob (processor, c.index, "Knob");
        // The first poll syncs the knob; applyParameterEdit then moves the value to 0.05 and the
        // second poll brings the knob there, so the double click has a distance to travel back.
        knob.poll();
        processor.applyParameterEdit (c.index, 0.05f);
        knob.poll();

        HostEventLog log (processor);
        knob.getSlider().mouseDoubleClick (mouseEventAt (knob.getSlider(), { 50.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier, 2));

        // Compared exactly: the double click must land on the stored normalised default itself,
        // not on the nearest step of the knob.
        const auto expectedDefault = processor.getParameterRecord (c.index).getDefaultNormalised();
        EXPECT_EQ (processor.getParameter (c.index), expectedDefault);
        EXPECT_EQ (processor.getParameterText (c.index), c.defaultText);
        // One gesture: begin, one set, end.
        ASSERT_EQ (log.events.size(), 3u);
        EXPECT_EQ (log.events.front(), "begin " + std::to_string (c.index));
        EXPECT_EQ (log.events.back(), "end " + std::to_string (c.index));
    }
}

TEST_F (KnobTest, FloatKnobStillMovesInThousandths)
{
    ParameterKnob knob (processor, buffer1Repeats, "Repeats");
    knob.poll();

    // A float knob rounds to thousandths even for a stepped parameter such as Repeats, so 0.12349
    // is stored as 0.123.
    knob.getSlider().setValue (0.12349, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getParameter (buffer1Repeats), 0.123f);
}

TEST_F (KnobTest, IntKnobShowsTheValueTextAndWritesWholeSteps)
{
    ParameterKnob knob (processor, lfo1Wave, "Wave");
    // Before the first poll the label shows the caption passed to the constructor; from then on it
    // shows the value text.
    EXPECT_EQ (knob.getLabel().getText(), "Wave");

    knob.poll();
    EXPECT_EQ (knob.getLabel().getText(), "Sin");

    HostEventLog log (processor);
    knob.getSlider().setValue (3.0, juce::sendNotificationSync);
    // Whole value 3 on a 0..5 range is written as 3 / 5 = 0.6, inside one gesture.
    EXPECT_FLOAT_EQ (processor.getParameter (lfo1Wave), 0.6f);
    EXPECT_EQ (log.events, (std::vector<std::string> { "begin 20", "set 20 0.600000", "end 20" }));

    knob.poll();
    EXPECT_EQ (knob.getLabel().getText(), "SawD");
    // The double-click target is the whole default, 0 for Wave, not a normalised value.
    EXPECT_EQ (knob.getSlider().getDoubleClickReturnValue(), 0.0);
}

TEST_F (KnobTest, IntKnobReadsEveryWholeNumberBackExactly)
{
    ParameterKnob knob (processor, lfo1SyncedRate, "Rate");
    knob.poll();
    // The synced rate's default is whole value 11, shown as "1/16".
    EXPECT_EQ (knob.getSlider().getDoubleClickReturnValue(), 11.0);
    EXPECT_EQ (knob.getLabel().getText(), "1/16");

    for (int k = 0; k <= 17; ++k)
    {
        knob.getSlider().setValue (k, juce::sendNotificationSync);
        EXPECT_EQ (processor.getParameterRecord (lfo1SyncedRate).getWholeValue(), k);

        // Moving the value elsewhere and polling first makes the next poll convert k / 17 back
        // into k itself, instead of leaving the slider where setValue put it; for k = 0 the detour
        // goes to 1 so the value really changes.
        processor.setParameter (lfo1SyncedRate, k == 0 ? 1.0f : 0.0f);
        knob.poll();
        processor.setParameter (lfo1SyncedRate, (float) k / 17.0f);
        knob.poll();
        EXPECT_EQ (knob.getSlider().getValue(), (double) k) << k;
    }
}

//==============================================================================
namespace
{
// One tempo-menu scenario: the knob to act on, the host tempo, the ratio parameter with its
// normalised value, the chosen menu item (0 is a dismissed menu) and the normalised size expected
// afterwards.
struct TempoCase
{
    const char* what;
    int knobIndex;
    float tempo;
    int ratioIndex;
    float ratioNormalised;
    int menuItem;
    float expected; // -1: the size must not change
};

class TempoMenuTest : public KnobTest, public ::testing::WithParamInterface<TempoCase>
{
};

constexpr float unchanged = -1.0f;
// Normalised ratio values named after the ratio they select; each case pairs a size knob with its
// own buffer's ratio.
constexpr float ratioOne = 0.75f, ratioZero = 0.5f, ratioMinusHalf = 0.375f;

// The last five cases must leave the size alone: a ratio of zero, a tempo of zero or below, a
// dismissed menu, or a knob that is not a buffer size.
const TempoCase tempoCases[] = {
    { "quarter at 120", buffer1Size, 120.0f, buffer1Ratio, ratioOne, 3, 0.5f },
    { "bar at 60 halved twice", buffer1Size, 60.0f, buffer1Ratio, ratioOne, 1, 1.0f },
    { "sixty-fourth at 120", buffer1Size, 120.0f, buffer1Ratio, ratioOne, 7, 0.03125f },
    { "buffer 2 half, ratio -0.5", buffer2Size, 120.0f, buffer2Ratio, ratioMinusHalf, 2, 0.5f },
    { "ratio 0", buffer1Size, 120.0f, buffer1Ratio, ratioZero, 3, unchanged },
    { "tempo 0", buffer1Size, 0.0f, buffer1Ratio, ratioOne, 1, unchanged },
    { "negative tempo", buffer2Size, -90.0f, buffer2Ratio, ratioOne, 1, unchanged },
    { "dismissed menu", buffer1Size, 120.0f, buffer1Ratio, ratioOne, 0, unchanged },
    { "not a size knob", filter1Cutoff, 120.0f, buffer1Ratio, ratioOne, 3, unchanged },
};
} // namespace

TEST_P (TempoMenuTest, SetsTheBufferSizeFromANoteLength)
{
    const auto& c = GetParam();
    ParameterKnob knob (processor, c.knobIndex, "Size");
    knob.poll();

    processor.getParameterBank().setHostTempo (c.tempo);
    processor.setParameter (c.ratioIndex, c.ratioNormalised);
    // The size starts at 0.123, a value no case expects, so an untouched size is told apart from a
    // written one.
    processor.setParameter (c.knobIndex, 0.123f);
    HostEventLog log (processor);

    knob.applyTempoMenuChoice (c.menuItem);

    if (c.expected == unchanged)
    {
        EXPECT_FLOAT_EQ (processor.getParameter (c.knobIndex), 0.123f);
        EXPECT_TRUE (log.events.empty());
    }
    else
    {
        EXPECT_FLOAT_EQ (processor.getParameter (c.knobIndex), c.expected);
        // A plain notified set, without a gesture and without touching the read-out.
        EXPECT_EQ (log.events, (std::vector<std::string> { "set " + std::to_string (c.knobIndex) + " " + std::to_string (c.expected) }));
        EXPECT_EQ (processor.getParamDisplayName(), "");
    }
}

// gtest parameter names may hold only letters, digits and underscores, so each description keeps
// just its letters and digits, e.g. "ratio 0" becomes "ratio0".
INSTANTIATE_TEST_SUITE_P (Cases, TempoMenuTest, ::testing::ValuesIn (tempoCases), [] (const auto& testCase)
                          { return juce::String (testCase.param.what).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").toStdString(); });
