/*
 * Checks MidiComponent, the MIDI learn strip, through its buttons and the processor's MIDI learn
 * and request state. It covers the learn and unlearn switches and the clear button, which stays
 * lit until the audio side serves the request. It also checks the layout at several heights.
 */
#include "editor/frame/MidiComponent.h"
#include "../EditorTestSupport.h"

namespace
{
class MidiPanelTest : public ::testing::Test
{
protected:
    // triggerClick delivers the click asynchronously, so the message loop runs for 30 ms to let
    // the button's callback reach the processor.
    static void click (juce::Button& button)
    {
        button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    MorvantaAudioProcessor processor;
    MidiComponent panel { processor.getEditorLink() };
};
} // namespace

TEST_F (MidiPanelTest, LearnAndUnlearnLatchTheirSwitches)
{
    click (panel.getLearnButton());
    EXPECT_TRUE (processor.getMidiLearn().isLearnModeOn());
    EXPECT_FALSE (processor.getMidiLearn().isUnlearnModeOn());

    click (panel.getUnlearnButton());
    EXPECT_TRUE (processor.getMidiLearn().isUnlearnModeOn());

    // Clicking learn again switches learn off but leaves unlearn on, and the button's toggle
    // follows the mode.
    click (panel.getLearnButton());
    EXPECT_FALSE (processor.getMidiLearn().isLearnModeOn());
    EXPECT_TRUE (processor.getMidiLearn().isUnlearnModeOn());
    EXPECT_FALSE (panel.getLearnButton().getToggleState());
}

TEST_F (MidiPanelTest, ClearStaysLitUntilTheRequestIsServed)
{
    click (panel.getClearButton());
    EXPECT_TRUE (processor.getRequests().isMidiMapClearPending());

    for (int tick = 0; tick < 3; ++tick)
    {
        // Polling alone does not clear the button while the request is still pending.
        panel.poll();
        EXPECT_TRUE (panel.getClearButton().getToggleState());
    }

    // The audio thread serves the request at its next block start.
    processor.serveRequests();
    panel.poll();
    EXPECT_FALSE (panel.getClearButton().getToggleState());
}

TEST_F (MidiPanelTest, StripScalesWithItsHeight)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> learnLabel, learnButton, clearButton;
        float fontHeight;
    };

    // The font is 0.28 of the height (50 gives 14, 42 gives 11.76), and x positions follow the
    // width: 40 and 300 of 400.
    const Case cases[] = {
        { 400, 50, { 40, 5, 60, 40 }, { 40, 15, 60, 20 }, { 300, 15, 60, 20 }, 14.0f },
        { 800, 100, { 80, 10, 120, 80 }, { 80, 30, 120, 40 }, { 600, 30, 120, 40 }, 28.0f },
        { 400, 42, { 40, 4, 60, 34 }, { 40, 13, 60, 17 }, { 300, 13, 60, 17 }, 11.76f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.getLearnLabel().getBounds(), c.learnLabel);
        EXPECT_EQ (panel.getLearnButton().getBounds(), c.learnButton);
        EXPECT_EQ (panel.getClearButton().getBounds(), c.clearButton);
        EXPECT_NEAR (panel.getFont().getHeight(), c.fontHeight, 1.0e-3f);
        EXPECT_NEAR (panel.getLearnLabel().getFont().getHeight(), c.fontHeight, 1.0e-3f);
    }
}
