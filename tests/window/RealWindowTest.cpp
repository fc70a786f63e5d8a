// Opens the editor in a real window on an X display and drives it with real pointer
// events from xdotool. Run under its own virtual display, large enough for the editor's
// biggest size.

#include "../editor/EditorTestSupport.h"
#include "WindowManagerAtoms.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/panels/FloatParameterKnob.h"

namespace
{
using namespace std::chrono_literals;

/** Lets the message loop run for a while, so the window sees the X events. */
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Pumps until a component has kept its size for 300 ms (at most 10 s): the window events
    of a drag arrive all at once, and a slow (instrumented) build needs a while for them. */
void pumpUntilSizeSettles (juce::Component& component)
{
    auto last = component.getBounds();

    for (int waited = 0, unchanged = 0; waited < 10000 && unchanged < 300; waited += 50)
    {
        pump (50);
        unchanged = component.getBounds() == last ? unchanged + 50 : 0;
        last = component.getBounds();
    }
}

/** Pumps until the condition holds or the time runs out. */
bool pumpUntil (std::function<bool()> condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (juce::Time::getMillisecondCounter() < end)
    {
        if (condition())
            return true;

        pump (20);
    }

    return condition();
}

/** Runs xdotool with these arguments, keeping the message loop going meanwhile. */
bool xdotool (const juce::StringArray& args, int timeoutMs = 10000)
{
    juce::ChildProcess process;
    juce::StringArray command { "xdotool" };
    command.addArray (args);

    if (! process.start (command, 0))
        return false;

    if (! pumpUntil ([&]
                     { return ! process.isRunning(); },
                     timeoutMs))
    {
        process.kill();
        return false;
    }

    pump (150);
    return process.getExitCode() == 0;
}

juce::StringArray at (juce::Point<int> p)
{
    return { "mousemove", juce::String (p.x), juce::String (p.y) };
}

/** A plain top-level window around one component. */
class TestWindow : public juce::DocumentWindow
{
public:
    TestWindow (juce::Component& content, const juce::String& title)
        : DocumentWindow (title, juce::Colours::black, 0)
    {
        setUsingNativeTitleBar (false);
        setTitleBarHeight (0);
        setContentNonOwned (&content, true);
        setTopLeftPosition (0, 0);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};

bool waitUntilShowing (juce::Component& c)
{
    return pumpUntil ([&]
                      { return c.isShowing() && c.getPeer() != nullptr; })
           && (pump (300), true);
}

juce::File outputFolder()
{
    auto folder = juce::File (MORVANTA_WINDOW_TEST_OUTPUT);
    folder.createDirectory();
    return folder;
}

class RealWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE (internWindowManagerAtoms()); }

    MorvantaAudioProcessor processor;
};
} // namespace

TEST_F (RealWindowTest, DraggingAKnobUpRaisesItsParameterOneEditAtATime)
{
    constexpr int dryWet = 18;
    FloatParameterKnob knob (processor, dryWet, "Dry/Wet");
    TestWindow window (knob, "Morvanta knob test");
    ASSERT_TRUE (waitUntilShowing (knob));
    knob.poll();

    HostEventLog log (processor);
    const auto centre = knob.getSlider().getScreenBounds().getCentre();
    auto args = at (centre);
    args.addArray ({ "mousedown", "1" });

    for (int step = 1; step <= 5; ++step)
    {
        args.addArray ({ "sleep", "0.05" });
        args.addArray (at (centre.translated (0, -16 * step)));
    }

    args.addArray ({ "sleep", "0.05", "mouseup", "1" });
    ASSERT_TRUE (xdotool (args));

    EXPECT_GT (processor.getParameter (dryWet), 0.6f);
    ASSERT_GE (log.events.size(), 6u);
    ASSERT_EQ (log.events.size() % 3, 0u);

    for (size_t i = 0; i < log.events.size(); i += 3)
    {
        EXPECT_EQ (log.events[i], "begin 18");
        EXPECT_EQ (log.events[i + 1].rfind ("set 18 ", 0), 0u);
        EXPECT_EQ (log.events[i + 2], "end 18");
    }

    EXPECT_EQ (processor.getParamDisplayName(), "Dry_Wet");
}

TEST_F (RealWindowTest, EditorSwitchesViewsResizesWithinLimitsAndResetsFromTheMenu)
{
    processor.editorWidth = 1000.0f;
    processor.editorHeight = 700.0f;
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditorIfNeeded());
    auto* editor = dynamic_cast<MorvantaAudioProcessorEditor*> (created.get());
    ASSERT_NE (editor, nullptr);

    TestWindow window (*editor, "Morvanta editor test");
    ASSERT_TRUE (waitUntilShowing (*editor));
    ASSERT_EQ (editor->getWidth(), 1000);

    // A picture of the editor at its reference size, once the controls have polled.
    EXPECT_TRUE (pumpUntil ([&]
                            { return editor->getControlsPanel().getPresetComponent().getPresetBox().getText() == "Init"; }));
    pump (300);
    {
        const auto shot = outputFolder().getChildFile ("editor-1000x700.png");
        shot.deleteFile();
        juce::FileOutputStream stream (shot);
        ASSERT_TRUE (stream.openedOk());
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (window.createComponentSnapshot (editor->getBounds()), stream));
    }

    // The view switch. On a busy machine a real click now and then goes missing, so each
    // step is tried again (at most three times) until it shows, as a user would.
    const auto switchCentre = editor->getPanelSwitcher().getScreenBounds().getCentre();
    auto clickSwitchUntil = [&] (std::function<bool()> shown)
    {
        auto clickSwitch = at (switchCentre);
        clickSwitch.addArray ({ "click", "1" });

        for (int attempt = 1; attempt <= 3; ++attempt)
            if (xdotool (clickSwitch) && pumpUntil (shown))
                return true;

        return false;
    };

    EXPECT_TRUE (clickSwitchUntil ([&]
                                   { return editor->getPatchPanel().isVisible(); }));
    EXPECT_FALSE (editor->getControlsPanel().isVisible());
    EXPECT_EQ (editor->getPanelSwitcher().getLabel().getText(), "PATCH");

    EXPECT_TRUE (clickSwitchUntil ([&]
                                   { return editor->getControlsPanel().isVisible(); }));
    EXPECT_EQ (editor->getPanelSwitcher().getLabel().getText(), "CONTROLS");

    // The resize corner, dragged far past both limits.
    auto dragCorner = [&] (juce::Point<int> target)
    {
        const auto corner = editor->getResizer().getScreenBounds().getCentre();
        auto args = at (corner);
        args.addArray ({ "mousedown", "1" });

        for (int step = 1; step <= 6; ++step)
        {
            args.addArray ({ "sleep", "0.05" });
            args.addArray (at (corner + (target - corner) * step / 6));
        }

        args.addArray ({ "sleep", "0.1", "mouseup", "1" });
        return xdotool (args);
    };

    struct Drag
    {
        juce::Point<int> target;
        int width, height;
    };

    for (auto drag : { Drag { { 3000, 3000 }, 2000, 1400 }, Drag { { 5, 5 }, 750, 525 }, Drag { { 1200, 2000 }, -1, -1 } })
    {
        SCOPED_TRACE (drag.target.toString());

        // A drag past a limit ends at that limit however often it is repeated.
        for (int attempt = 1; attempt <= 3; ++attempt)
        {
            ASSERT_TRUE (dragCorner (drag.target));
            pumpUntilSizeSettles (*editor);

            if (drag.width < 0 || (editor->getWidth() == drag.width && editor->getHeight() == drag.height))
                break;
        }

        if (drag.width > 0)
        {
            EXPECT_EQ (editor->getWidth(), drag.width);
            EXPECT_EQ (editor->getHeight(), drag.height);
        }

        EXPECT_NEAR (editor->getWidth() / 1.4286, editor->getHeight(), 1.0);
        EXPECT_EQ (processor.editorWidth.load(), (float) editor->getWidth());
        EXPECT_EQ (processor.editorHeight.load(), (float) editor->getHeight());
    }

    // MENU, then "Reset UI Size". The menu runs modally, so a timer finds the open menu
    // and clicks its fifth entry (after three commands and a separator). The button is
    // held briefly, as a hand would, so the menu sees it go down and come up.
    struct MenuClicker : juce::Timer
    {
        void timerCallback() override
        {
            // Never leave a modal menu open: that would hang the test.
            if (++ticks > 60)
                juce::PopupMenu::dismissAllActiveMenus();

            for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            {
                auto* c = juce::Desktop::getInstance().getComponent (i);

                if (c != nullptr && c->getNumChildComponents() == 7 && c->isShowing() && ! clicked)
                {
                    const auto item = c->getChildComponent (4)->getScreenBounds().getCentre();
                    clicked = process.start (juce::StringArray { "xdotool", "sleep", "0.5", "mousemove", juce::String (item.x - 2), juce::String (item.y), "sleep", "0.2", "mousemove", juce::String (item.x), juce::String (item.y), "sleep", "0.2", "mousedown", "1", "sleep", "0.1", "mouseup", "1" }, 0);
                }
            }
        }

        juce::ChildProcess process;
        bool clicked = false;
        int ticks = 0;
    };

    // On a busy machine a click on MENU now and then goes missing, or the menu closes
    // before its entry takes the click: without a window manager the focus follows the
    // pointer, and a menu that sees its process lose the focus closes itself. A user
    // would open the menu again, and so does the test.
    bool reset = false;
    int menusOpened = 0;

    for (int attempt = 1; attempt <= 3 && ! reset; ++attempt)
    {
        MenuClicker clicker;
        clicker.startTimer (100);
        auto clickMenu = at (editor->getMenuButton().getScreenBounds().getCentre());
        clickMenu.addArray ({ "click", "1" });
        ASSERT_TRUE (xdotool (clickMenu));
        reset = pumpUntil ([&]
                           { return editor->getWidth() == 1000; },
                           8000);
        clicker.stopTimer();
        juce::PopupMenu::dismissAllActiveMenus();
        clicker.process.waitForProcessToFinish (3000);
        pump (200);
        menusOpened += clicker.clicked ? 1 : 0;
    }

    EXPECT_TRUE (reset) << "the menu opened " << menusOpened << " times in 3 attempts";
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 700);
    EXPECT_EQ (processor.editorWidth.load(), 1000.0f);

    window.clearContentComponent();
    processor.editorBeingDeleted (editor);
    created.reset();
}

TEST_F (RealWindowTest, ClickingIntoThePresetBoxOutlinesItInTheAccentColour)
{
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditorIfNeeded());
    auto* editor = dynamic_cast<MorvantaAudioProcessorEditor*> (created.get());
    ASSERT_NE (editor, nullptr);

    TestWindow window (*editor, "Morvanta preset box test");
    ASSERT_TRUE (waitUntilShowing (*editor));

    auto& box = editor->getControlsPanel().getPresetComponent().getPresetBox();
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);

    // Into the text, clear of the arrow button at the right.
    const auto screen = box.getScreenBounds();
    auto args = at ({ screen.getX() + screen.getWidth() / 3, screen.getCentreY() });
    args.addArray ({ "click", "1" });
    ASSERT_TRUE (xdotool (args));
    ASSERT_TRUE (pumpUntil ([label]
                            { auto* typing = label->getCurrentTextEditor(); return typing != nullptr && typing->hasKeyboardFocus (true); }))
        << "clicking the preset box never started typing";
    pump (100);

    const auto image = box.createComponentSnapshot (box.getLocalBounds());
    const auto lavender = juce::Colour (163, 163, 223);
    int lavenderPixels = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            lavenderPixels += coloursClose (image.getPixelAt (x, y), lavender, 12) ? 1 : 0;

    EXPECT_EQ (lavenderPixels, 0);

    // The text editor lies on the box's label, one pixel inside the box; its focused
    // outline is two pixels wide, under the classic look's faint black shadow, which
    // darkens it but keeps its hue.
    const auto outline = image.getPixelAt (1, box.getHeight() / 2);
    const auto accent = juce::Colour (MorvantaLook::accent);
    EXPECT_NEAR (outline.getHue(), accent.getHue(), 0.01f) << juce::String::toHexString ((int) outline.getARGB());
    EXPECT_NEAR (outline.getSaturation(), accent.getSaturation(), 0.02f);
    EXPECT_GT (outline.getBrightness(), 0.8f);

    label->hideEditor (true);
    window.clearContentComponent();
    processor.editorBeingDeleted (editor);
    created.reset();
}
