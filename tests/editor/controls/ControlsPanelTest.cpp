/*
 * Tests the controls view of the editor. It opens an editor at 1000 x 700 and checks where each
 * module panel lands in the grid, that the panels show the processor's state once the message loop
 * has run, and that a routing or depth set in the controls view reads the same in the patch view.
 * The fixture owns the processor and the editor made from it. patchRow finds a patch-panel slot by
 * its caption, and drop replays a tag's drag onto a slot without a mouse; slots are polled after
 * each write before their text is read.
 */
#include "../EditorTestSupport.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "params/Source.h"
#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;

class ControlsPanelTest : public ::testing::Test
{
protected:
    ControlsPanelTest()
    {
        editor.reset (dynamic_cast<MorvantaAudioProcessorEditor*> (processor.createEditor()));
        // Every expected rectangle below is measured at this size, with the controls panel at (10,
        // 28) and 980 x 595.
        editor->setSize (1000, 700);
    }

    ModTargetComponent& patchRow (const juce::String& caption)
    {
        auto& patch = editor->getPatchPanel();

        for (int i = 0; i < PatchPanel::numRows; ++i)
            if (patch.getRow (i).caption->getLabel().getText() == caption)
                return *patch.getRow (i).target;

        // On no match the test is marked failed but keeps running, and row 0's slot is returned so
        // the caller still gets a reference.
        ADD_FAILURE() << "no row captioned " << caption;
        return *patch.getRow (0).target;
    }

    static void drop (ModSourceComponent& tag, ModTargetComponent& slot)
    {
        // Built as a drag of the tag would be: ModSourceComponent's drag description, the tag as
        // source component and a position of (2, 2) inside the slot.
        const juce::DragAndDropTarget::SourceDetails details { juce::var (ModSourceComponent::dragDescription), &tag, { 2, 2 } };
        // Enter, then drop: the order a real drag makes the calls.
        slot.itemDragEnter (details);
        slot.itemDropped (details);
    }

    MorvantaAudioProcessor processor;
    // Declared after the processor, so it is destroyed first and never outlives the processor it
    // was made from.
    std::unique_ptr<MorvantaAudioProcessorEditor> editor;
};
} // namespace

TEST_F (ControlsPanelTest, GridInTheReferenceEditor)
{
    auto& controls = editor->getControlsPanel();
    ASSERT_EQ (controls.getBounds(), Rect (10, 28, 980, 595));

    struct Case
    {
        const char* panel;
        juce::Component& component;
        Rect bounds;
    };

    // The top two rows split 980 into four columns of 245, the lower two into five of 196. The row
    // tops 0, 149, 298 and 446 are 148.75 (595 / 4) times the row index, rounded.
    const Case cases[] = {
        { "Buffer 1", controls.getBufferPanel (1), { 0, 0, 245, 149 } },
        { "Buffer 2", controls.getBufferPanel (2), { 0, 149, 245, 149 } },
        { "Filter 1", controls.getFilterPanel (1), { 245, 0, 245, 149 } },
        { "Filter 2", controls.getFilterPanel (2), { 245, 149, 245, 149 } },
        { "Crusher 1", controls.getCrusherPanel (1), { 490, 0, 245, 149 } },
        { "Crusher 2", controls.getCrusherPanel (2), { 490, 149, 245, 149 } },
        { "Preset bar", controls.getPresetComponent(), { 735, 0, 245, 149 } },
        { "Dry/Wet", controls.getDryWetPanel(), { 735, 149, 245, 149 } },
        { "LFO 1", controls.getLfoPanel (1), { 0, 298, 196, 149 } },
        { "LFO 2", controls.getLfoPanel (2), { 196, 298, 196, 149 } },
        { "LFO 3", controls.getLfoPanel (3), { 392, 298, 196, 149 } },
        { "LFO 4", controls.getLfoPanel (4), { 588, 298, 196, 149 } },
        { "Multiplier 1", controls.getMultiplierPanel (1), { 784, 298, 196, 149 } },
        { "Mixer 1", controls.getMixerPanel (1), { 0, 446, 196, 149 } },
        { "Mixer 4", controls.getMixerPanel (4), { 588, 446, 196, 149 } },
        { "Multiplier 2", controls.getMultiplierPanel (2), { 784, 446, 196, 149 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panel);
        EXPECT_EQ (c.component.getBounds(), c.bounds);
        EXPECT_TRUE (c.component.isVisible());
    }

    // The table checks sixteen panels; this count covers every child of the controls panel, listed
    // or not.
    EXPECT_EQ (controls.getNumChildComponents(), 18);
}

TEST_F (ControlsPanelTest, EveryPanelIsAttachedWhenTheEditorOpens)
{
    auto& controls = editor->getControlsPanel();
    // These writes go straight to the processor, not through any control, so only the editor's own
    // refresh can show them.
    processor.setParameter (46, 9.0f / 17.0f); // Mixer3_SourceA: LFO 2
    processor.setParameter (28, 1.0f); // LFO2_Sync
    processor.setParameter (3, 0.25f); // Buffer2_Size
    processor.getPresets().setCurrentPresetName ("Attached");

    // The message loop runs for 120 ms so the editor's refresh can pick up the writes.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);

    EXPECT_EQ (controls.getMixerPanel (3).getSourceABox().getText(), "LFO 2");
    // Never written, Multiplier 2's source reads None.
    EXPECT_EQ (controls.getMultiplierPanel (2).getSourceABox().getText(), "None");
    EXPECT_TRUE (controls.getLfoPanel (2).getSyncButton().getToggleState());
    EXPECT_EQ (controls.getDryWetPanel().getDepth().getLabel().getText(), "0.00 %");
    EXPECT_NEAR (controls.getBufferPanel (2).getKnob (0).getSlider().getValue(), 0.25, 1.0e-9);
    EXPECT_EQ (controls.getPresetComponent().getPresetBox().getText(), "Attached");
}

TEST_F (ControlsPanelTest, BothViewsShowTheSameRoutingAfterOnePoll)
{
    auto& controls = editor->getControlsPanel();
    auto& cutoffSlot = controls.getFilterPanel (1).getTarget (1);
    auto& patchSlot = patchRow ("Filter 1 Cutoff");

    // The tags are dragged inside the editor, whichever view they sit in.
    auto& lfoTag = controls.getLfoPanel (1).getSourceTag();
    EXPECT_EQ (juce::DragAndDropContainer::findParentDragContainerFor (&lfoTag), editor.get());

    drop (lfoTag, cutoffSlot);
    // LFO 1 is position 8 of the 18 source choices (None at 0 up to 17), stored as 8 / 17.
    // Parameter 70 is Filter 1's second slot source, which getTarget (1) is bound to.
    EXPECT_EQ (processor.getParameter (70), 8.0f / 17.0f);
    cutoffSlot.poll();
    patchSlot.poll();
    EXPECT_EQ (cutoffSlot.getText(), "LFO 1");
    EXPECT_EQ (patchSlot.getText(), "LFO 1");
    // The display name and text follow the last parameter written, here the drop.
    EXPECT_EQ (processor.getParamDisplayName(), "Filter1_CutoffModSrc");
    EXPECT_EQ (processor.getParamDisplayText(), "LFO 1");

    // The None tag comes from the patch panel but lands on the controls view's slot, which clears
    // the routing to 0.
    drop (editor->getPatchPanel().getSourceTag (Src_None), cutoffSlot);
    EXPECT_EQ (processor.getParameter (70), 0.0f);
    cutoffSlot.poll();
    patchSlot.poll();
    EXPECT_EQ (cutoffSlot.getText(), "None");
    EXPECT_EQ (patchSlot.getText(), "None");

    // A depth set in one view shows in the other.
    controls.getFilterPanel (1).getDepth (1).getSlider().setValue (0.25, juce::sendNotificationSync);
    auto& patchDepth = *editor->getPatchPanel().getRow (14).depth;
    // Row 14 must be the depth for parameter 71, Filter 1's second slot depth; if the rows are
    // reordered the test stops here instead of reading the wrong row.
    ASSERT_EQ (patchDepth.getParameterIndex(), 71);
    patchDepth.poll();
    EXPECT_EQ (patchDepth.getLabel().getText(), "25.00 %");
}
