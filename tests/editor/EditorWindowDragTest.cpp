// Drives the real editor in a real X window with real mouse events from xdotool.
// Every wait has a deadline, so a window that never maps or a drag that never lands
// fails the test instead of hanging it.

#include "EditorTestSupport.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/SourceTagNames.h"
#include <functional>
#include <memory>

using namespace juce;

namespace
{
/** Runs the message loop until the condition holds or the time is up. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = Time::getMillisecondCounter() + (uint32) timeoutMs;

    while (! condition())
    {
        if (Time::getMillisecondCounter() > deadline)
            return false;

        MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

void pump (int ms)
{
    MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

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

        ASSERT_TRUE (pumpUntil ([this]
                                { return editor->getPeer() != nullptr && editor->isShowing(); },
                                5000))
            << "the editor window never mapped";

        // Give the server time to map the window and the components their first polls.
        pump (300);
    }

    void TearDown() override
    {
        editor.reset();
        pump (50);
    }

    /** Runs xdotool with these arguments while the message loop keeps running. */
    bool xdotool (const StringArray& arguments, int timeoutMs = 10000)
    {
        StringArray command { "xdotool" };
        command.addArray (arguments);

        ChildProcess child;

        if (! child.start (command, 0))
            return false;

        const bool finished = pumpUntil ([&child]
                                         { return ! child.isRunning(); },
                                         timeoutMs);

        if (! finished)
            child.kill();

        pump (150);
        return finished && child.getExitCode() == 0;
    }

    static StringArray at (Point<int> p) { return { String (p.x), String (p.y) }; }

    /** Presses the left button at one screen point and moves to another in small steps,
        so the framework sees a drag rather than a jump; the button stays down. */
    bool pressAndMove (Point<int> from, Point<int> to)
    {
        StringArray args { "mousemove" };
        args.addArray (at (from));
        args.addArray ({ "sleep", "0.1", "mousedown", "1", "sleep", "0.1" });

        constexpr int steps = 12;
        for (int i = 1; i <= steps; ++i)
        {
            const auto p = from + (to - from) * i / steps;
            args.add ("mousemove");
            args.addArray (at (p));
            args.addArray ({ "sleep", "0.04" });
        }

        args.addArray ({ "sleep", "0.2" });
        return xdotool (args);
    }

    bool release() { return xdotool ({ "mouseup", "1" }); }

    bool drag (Point<int> from, Point<int> to) { return pressAndMove (from, to) && release(); }

    bool click (Point<int> p)
    {
        StringArray args { "mousemove" };
        args.addArray (at (p));
        args.addArray ({ "sleep", "0.1", "click", "1" });
        return xdotool (args);
    }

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
        click (centreOf (editor->getPanelSwitcher()));
        ASSERT_TRUE (pumpUntil ([this]
                                { return editor->getPatchPanel().isShowing(); },
                                3000))
            << "the patch view never showed";
        pump (100);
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
    std::unique_ptr<MorvantaAudioProcessorEditor> editor;
};
} // namespace

TEST_F (EditorWindowDragTest, TagDraggedInTheControlsViewRoutesAndBothViewsShowIt)
{
    auto& controls = editor->getControlsPanel();
    auto& lfoTag = controls.getLfoPanel (1).getSourceTag();
    auto& cutoffSlot = controls.getFilterPanel (1).getTarget (1);

    ASSERT_TRUE (drag (centreOf (lfoTag), centreOf (cutoffSlot)));
    ASSERT_TRUE (pumpUntil ([&]
                            { return processor.getParameter (70) != 0.0f; },
                            3000))
        << "the drop never arrived";

    EXPECT_EQ (processor.getParameter (70), 8.0f / 17.0f);
    EXPECT_TRUE (pumpUntil ([&]
                            { return cutoffSlot.getText() == "LFO 1"; },
                            1000));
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
    ASSERT_TRUE (pumpUntil ([&]
                            { return processor.getParameter (122) == 13.0f / 17.0f; },
                            3000))
        << "Filter1_InputSrc is " << processor.getParameter (122);

    EXPECT_TRUE (pumpUntil ([&]
                            { return filter1In.getText() == "Mixer 2"; },
                            1000));
    saveScreenshot ("patch-view.png");
}

TEST_F (EditorWindowDragTest, DepthFieldDraggedUpwardRaisesItsDepth)
{
    auto& depth = editor->getControlsPanel().getFilterPanel (1).getDepth (1);
    const auto start = centreOf (depth);

    ASSERT_TRUE (drag (start, start - Point<int> (0, 60)));
    ASSERT_TRUE (pumpUntil ([&]
                            { return processor.getParameter (71) > 0.0f; },
                            3000))
        << "the depth never moved";

    const float value = processor.getParameter (71);
    EXPECT_NEAR (value * 1000.0f, std::round (value * 1000.0f), 1.0e-3f) << value;
    EXPECT_TRUE (pumpUntil ([&]
                            { return depth.getLabel().getText() == processor.getParameterText (71); },
                            1000));
}
