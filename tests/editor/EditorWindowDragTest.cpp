// Drives the real editor in a real X window with real mouse events from xdotool.
// Every wait has a deadline, so a window that never maps or a drag that never lands
// fails the test instead of hanging it.

#include "../window/MessageLoopWait.h"
#include "../window/RealPointer.h"
#include "EditorTestSupport.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/SourceTagNames.h"
#include <functional>
#include <memory>

using namespace juce;

namespace
{
class EditorWindowDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor.reset (dynamic_cast<MorvantaAudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        editor->setSize (1000, 700);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);

        ASSERT_TRUE (pointer.focusWindowOf (*editor));
    }

    void TearDown() override { editor.reset(); }

    /** Presses the left button at one screen point, moves to another in small steps, each
        seen before the next, so the framework sees a drag rather than a jump, and releases. */
    ::testing::AssertionResult drag (Point<int> from, Point<int> to) { return pointer.drag (from, to, 12); }

    static Point<int> centreOf (Component& c) { return c.getScreenBounds().getCentre(); }

    ModTargetComponent& patchRow (const String& caption)
    {
        auto& patch = editor->getPatchPanel();

        for (int i = 0; i < PatchPanel::numRows; ++i)
            if (patch.getRow (i).caption->getLabel().getText() == caption)
                return *patch.getRow (i).target;

        ADD_FAILURE() << "no row captioned " << caption;
        return *patch.getRow (0).target;
    }

    void showPatchView()
    {
        ASSERT_TRUE (pointer.click (centreOf (editor->getPanelSwitcher())));
        ASSERT_TRUE (MessageLoopWait::until ("the patch view to show", [this]
                                             { return editor->getPatchPanel().isShowing(); }));
    }

    void saveScreenshot (const String& name)
    {
        const auto folder = File::getCurrentWorkingDirectory().getChildFile ("screenshots");
        folder.createDirectory();
        const auto file = folder.getChildFile (name);
        file.deleteFile();

        FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        PNGImageFormat().writeImageToStream (editor->createComponentSnapshot (editor->getLocalBounds()), out);
    }

    MorvantaAudioProcessor processor;
    RealPointer pointer;
    std::unique_ptr<MorvantaAudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorWindowDragTest, TagDraggedInTheControlsViewRoutesAndBothViewsShowIt)
{
    auto& controls = editor->getControlsPanel();
    auto& lfoTag = controls.getLfoPanel (1).getSourceTag();
    auto& cutoffSlot = controls.getFilterPanel (1).getTarget (1);

    ASSERT_TRUE (drag (centreOf (lfoTag), centreOf (cutoffSlot)));
    ASSERT_TRUE (MessageLoopWait::until ("the drop to arrive", [&]
                                         { return processor.getParameter (70) != 0.0f; }));

    EXPECT_EQ (processor.getParameter (70), 8.0f / 17.0f);
    EXPECT_TRUE (MessageLoopWait::until ("the cutoff slot to show LFO 1", [&]
                                         { return cutoffSlot.getText() == "LFO 1"; }));
    EXPECT_EQ (cutoffSlot.getBackgroundColour(), Colours::black);
    EXPECT_EQ (processor.getParamDisplayName(), "Filter1_CutoffModSrc");
    saveScreenshot ("controls-view.png");

    showPatchView();
    EXPECT_EQ (patchRow ("Filter 1 Cutoff").getText(), "LFO 1");
}

TEST_F (EditorWindowDragTest, TagDraggedInThePatchViewRoutesAnAudioInput)
{
    showPatchView();

    auto& mixer2 = editor->getPatchPanel().getSourceTag (Src_Mixer2);
    auto& filter1In = patchRow ("Filter 1 Audio In");

    ASSERT_TRUE (drag (centreOf (mixer2), centreOf (filter1In)));
    ASSERT_TRUE (MessageLoopWait::until ("Filter1_InputSrc to become Mixer 2", [&]
                                         { return processor.getParameter (122) == 13.0f / 17.0f; }))
        << "Filter1_InputSrc is " << processor.getParameter (122);

    EXPECT_TRUE (MessageLoopWait::until ("the Filter 1 input row to show Mixer 2", [&]
                                         { return filter1In.getText() == "Mixer 2"; }));
    saveScreenshot ("patch-view.png");
}

TEST_F (EditorWindowDragTest, DepthFieldDraggedUpwardRaisesItsDepth)
{
    auto& depth = editor->getControlsPanel().getFilterPanel (1).getDepth (1);
    const auto start = centreOf (depth);

    ASSERT_TRUE (drag (start, start - Point<int> (0, 60)));
    ASSERT_TRUE (MessageLoopWait::until ("the depth to move", [&]
                                         { return processor.getParameter (71) > 0.0f; }));

    const float value = processor.getParameter (71);
    EXPECT_NEAR (value * 1000.0f, std::round (value * 1000.0f), 1.0e-3f) << value;
    EXPECT_TRUE (MessageLoopWait::until ("the depth field to show the new depth", [&]
                                         { return depth.getLabel().getText() == processor.getParameterText (71); }));
}

// The virtual screen (1280 x 1024) is smaller than the editor's largest size (2000 x 1400).
TEST_F (EditorWindowDragTest, CornerDraggedTowardTheScreensCornerStopsAtTheScreensEdge)
{
    const auto screen = Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    ASSERT_EQ (screen, Rectangle<int> (0, 0, 1280, 1024));

    const auto corner = centreOf (editor->getResizer());
    ASSERT_TRUE (drag (corner, { 5000, 5000 }));

    // The pointer stops at the screen's corner, 337 pixels below the editor's bottom edge:
    // the height the screen leaves sets the width, which the screen's width then limits.
    EXPECT_TRUE (MessageLoopWait::until ("the editor to reach 1280 x 896", [&]
                                         { return editor->getWidth() == 1280 && editor->getHeight() == 896; }))
        << editor->getBounds().toString();
    EXPECT_TRUE (screen.contains (editor->getScreenBounds())) << editor->getScreenBounds().toString();
    EXPECT_TRUE (screen.contains (editor->getResizer().getScreenBounds()));
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1280.0f);
    EXPECT_EQ (processor.getEditorLink().getEditorHeight(), 896.0f);
}

TEST_F (EditorWindowDragTest, StoredSizeTooLargeForTheScreenShrinksWhenTheEditorIsShown)
{
    editor.reset();
    processor.getEditorLink().setEditorSize (2000.0f, 1400.0f);
    editor.reset (dynamic_cast<MorvantaAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 2000); // not on a screen yet

    // Centred on the screen, as a window too large for it would be: partly off it.
    editor->setTopLeftPosition (-360, -188);
    editor->addToDesktop (0);
    editor->setVisible (true);

    EXPECT_TRUE (MessageLoopWait::until ("the editor to fit the screen at 1280 x 896, moved onto it", [&]
                                         { return editor->getWidth() == 1280 && editor->getHeight() == 896 && editor->getScreenPosition() == Point<int>(); }))
        << editor->getScreenBounds().toString();
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1280.0f);
}
