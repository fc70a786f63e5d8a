// Opens the editor in a real window on an X display and drives it with real pointer
// events from xdotool. Run under its own virtual display, large enough for the editor's
// biggest size.

#include "../editor/EditorTestSupport.h"
#include "../support/TempoPlayHead.h"
#include "MessageLoopWait.h"
#include "PointerStepsInModalLoop.h"
#include "RealPointer.h"
#include "WindowManagerAtoms.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/controls/ParameterKnob.h"
#include "plugin/EditHistory.h"

namespace
{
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

/** The item of an open popup menu that shows this text, found by the title it gives
    accessibility clients; nothing while no such menu is open. */
juce::Component* openMenuItem (const juce::String& text)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
            for (auto* item : window->getChildren())
                if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text)
                    return item;

    return nullptr;
}

bool isHighlighted (juce::Component& menuItem)
{
    auto* handler = menuItem.getAccessibilityHandler();
    return handler != nullptr && handler->getCurrentState().isFocused();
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

    void TearDown() override
    {
        if (editor == nullptr)
            return;

        editorWindow->clearContentComponent();
        processor.editorBeingDeleted (editor);
        created.reset();
        editorWindow.reset();
    }

    /** Opens the processor's editor at 1000 x 700 in a window of its own, with the input
        focus (editor is set once it exists); it closes when the test ends. */
    ::testing::AssertionResult openEditor (const juce::String& title)
    {
        processor.getEditorLink().setEditorSize (1000.0f, 700.0f);
        created.reset (processor.createEditorIfNeeded());
        editor = dynamic_cast<MorvantaAudioProcessorEditor*> (created.get());

        if (editor == nullptr)
            return ::testing::AssertionFailure() << "the processor made no editor of its own kind";

        editorWindow = std::make_unique<TestWindow> (*editor, title);
        return pointer.focusWindowOf (*editor);
    }

    MorvantaAudioProcessor processor;
    RealPointer pointer;
    std::unique_ptr<juce::AudioProcessorEditor> created;
    MorvantaAudioProcessorEditor* editor = nullptr;
    std::unique_ptr<TestWindow> editorWindow;
};
} // namespace

TEST_F (RealWindowTest, DraggingAKnobUpRaisesItsParameterOneEditAtATime)
{
    constexpr int dryWet = 18;
    ParameterKnob knob (processor, dryWet, "Dry/Wet");
    TestWindow window (knob, "Morvanta knob test");
    ASSERT_TRUE (pointer.focusWindowOf (knob));
    knob.poll();

    HostEventLog log (processor);
    const auto centre = knob.getSlider().getScreenBounds().getCentre();
    ASSERT_TRUE (pointer.drag (centre, centre.translated (0, -80), 5));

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
    ASSERT_TRUE (openEditor ("Morvanta editor test"));
    ASSERT_EQ (editor->getWidth(), 1000);

    // A picture of the editor at its reference size, once the controls have polled.
    EXPECT_TRUE (MessageLoopWait::until ("the preset box to show Init", [&]
                                         { return editor->getControlsPanel().getPresetComponent().getPresetBox().getText() == "Init"; }));
    {
        const auto shot = outputFolder().getChildFile ("editor-1000x700.png");
        shot.deleteFile();
        juce::FileOutputStream stream (shot);
        ASSERT_TRUE (stream.openedOk());
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.writeImageToStream (editorWindow->createComponentSnapshot (editor->getBounds()), stream));
    }

    const auto switchCentre = editor->getPanelSwitcher().getScreenBounds().getCentre();

    ASSERT_TRUE (pointer.click (switchCentre));
    EXPECT_TRUE (MessageLoopWait::until ("the patch view to show", [&]
                                         { return editor->getPatchPanel().isVisible(); }));
    EXPECT_FALSE (editor->getControlsPanel().isVisible());
    EXPECT_EQ (editor->getPanelSwitcher().getLabel().getText(), "PATCH");

    ASSERT_TRUE (pointer.click (switchCentre));
    EXPECT_TRUE (MessageLoopWait::until ("the controls view to show", [&]
                                         { return editor->getControlsPanel().isVisible(); }));
    EXPECT_EQ (editor->getPanelSwitcher().getLabel().getText(), "CONTROLS");

    // The resize corner, dragged far past both limits. Each drag waits until the editor has
    // the size it should end at and has stored it; the last one, with no limit to end at,
    // until the stored size follows the editor's.
    struct Drag
    {
        juce::Point<int> target;
        int width, height;
    };

    for (auto drag : { Drag { { 3000, 3000 }, 2000, 1400 }, Drag { { 5, 5 }, 750, 525 }, Drag { { 1200, 2000 }, -1, -1 } })
    {
        SCOPED_TRACE (drag.target.toString());

        const auto corner = editor->getResizer().getScreenBounds().getCentre();
        ASSERT_TRUE (pointer.drag (corner, drag.target, 6));

        const auto stored = [&]
        { return processor.getEditorLink().getEditorWidth() == (float) editor->getWidth() && processor.getEditorLink().getEditorHeight() == (float) editor->getHeight(); };

        if (drag.width < 0)
            EXPECT_TRUE (MessageLoopWait::until ("the stored size to follow the editor's", stored));
        else
        {
            EXPECT_TRUE (MessageLoopWait::until ("the editor to reach " + juce::String (drag.width) + " x " + juce::String (drag.height) + " and store it", [&]
                                                 { return editor->getWidth() == drag.width && editor->getHeight() == drag.height && stored(); }));
            EXPECT_EQ (editor->getWidth(), drag.width);
            EXPECT_EQ (editor->getHeight(), drag.height);
        }

        EXPECT_NEAR (editor->getWidth() / 1.4286, editor->getHeight(), 1.0);
        EXPECT_EQ (processor.getEditorLink().getEditorWidth(), (float) editor->getWidth());
        EXPECT_EQ (processor.getEditorLink().getEditorHeight(), (float) editor->getHeight());
    }

    // MENU, then "Reset UI Size". The menu runs a modal loop from the button's click, under
    // which the test's own code waits until the menu closes, so the steps inside the menu
    // run on a timer within that loop.
    juce::Component::SafePointer<juce::Component> item;
    juce::uint32 menuOpenedAt = 0;

    const auto menuOpen = [&]
    {
        item = openMenuItem ("Reset UI Size");

        if (item != nullptr && menuOpenedAt == 0)
            menuOpenedAt = juce::Time::getMillisecondCounter();

        return item != nullptr && item->isShowing() && ! item->getScreenBounds().isEmpty();
    };

    // Onto the item from just beside it, so the menu sees the pointer move.
    const auto ontoItem = [&]
    {
        const auto centre = item->getScreenBounds().getCentre();
        return juce::StringArray { "mousemove", juce::String (centre.x - 2), juce::String (centre.y), "mousemove", juce::String (centre.x), juce::String (centre.y) };
    };

    // The menu takes no notice of a button that comes up within 250 ms of its opening.
    const auto buttonDownInMenu = [&]
    { return juce::ModifierKeys::currentModifiers.isLeftButtonDown() && juce::Time::getMillisecondCounter() - menuOpenedAt > 300; };

    const auto itemLit = [&]
    { return item != nullptr && isHighlighted (*item); };
    const auto menuClosed = [&]
    { return item == nullptr; };
    const auto buttonDown = []
    { return juce::StringArray { "mousedown", "1" }; };
    const auto buttonUp = []
    { return juce::StringArray { "mouseup", "1" }; };
    const auto nothing = []
    { return juce::StringArray(); };

    PointerStepsInModalLoop inMenu;
    inMenu.add ("the menu to open with Reset UI Size on screen", menuOpen, ontoItem);
    inMenu.add ("Reset UI Size to light up under the pointer", itemLit, buttonDown);
    inMenu.add ("the menu to see the button go down", buttonDownInMenu, buttonUp);
    inMenu.add ("the menu to close", menuClosed, nothing);

    ASSERT_TRUE (pointer.moveTo (editor->getMenuButton().getScreenBounds().getCentre()));
    ASSERT_TRUE (pointer.press());
    inMenu.start();
    ASSERT_TRUE (pointer.release());
    ASSERT_TRUE (MessageLoopWait::until (
        "the steps in the menu to end", [&]
        { return inMenu.finished(); },
        2 * MessageLoopWait::deadlineMs));
    ASSERT_EQ (inMenu.failure(), "");

    EXPECT_TRUE (MessageLoopWait::until ("Reset UI Size to bring the editor back to 1000 x 700 and store it", [&]
                                         { return editor->getWidth() == 1000 && processor.getEditorLink().getEditorWidth() == 1000.0f; }));
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 700);
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1000.0f);
}

TEST_F (RealWindowTest, ClickingIntoThePresetBoxOutlinesItInTheAccentColour)
{
    ASSERT_TRUE (openEditor ("Morvanta preset box test"));

    auto& box = editor->getControlsPanel().getPresetComponent().getPresetBox();
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);

    // Into the text, clear of the arrow button at the right.
    const auto screen = box.getScreenBounds();
    ASSERT_TRUE (pointer.click ({ screen.getX() + screen.getWidth() / 3, screen.getCentreY() }));
    ASSERT_TRUE (MessageLoopWait::until ("clicking the preset box to start typing", [label]
                                         { auto* typing = label->getCurrentTextEditor(); return typing != nullptr && typing->hasKeyboardFocus (true); }));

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
}

TEST_F (RealWindowTest, AValueTypedThroughAKnobsMenuIsOneEditAndStoredInTheState)
{
    constexpr int filter1Cutoff = 7;
    ASSERT_TRUE (openEditor ("Morvanta control menu test"));

    auto& knob = editor->getControlsPanel().getFilterPanel (1).getKnob (1);
    ASSERT_EQ (knob.parameterIndex, filter1Cutoff);
    ASSERT_TRUE (MessageLoopWait::until ("the cutoff knob to show its parameter", [&]
                                         { return knob.getSlider().getValue() == (double) processor.getParameter (filter1Cutoff); }));

    HostEventLog log (processor);
    const auto stepsBefore = processor.getEditHistory().getNumSteps();

    // A right-click on the knob opens its menu.
    const auto typeAValue = juce::String::fromUTF8 ("Type a value\xe2\x80\xa6");
    juce::Component::SafePointer<juce::Component> item;

    ASSERT_TRUE (pointer.click (knob.getSlider().getScreenBounds().getCentre(), 3));
    ASSERT_TRUE (MessageLoopWait::until ("the knob's menu to open with " + typeAValue + " on screen", [&]
                                         {
                                             item = openMenuItem (typeAValue);
                                             return item != nullptr && item->isShowing() && ! item->getScreenBounds().isEmpty(); }));
    const auto menuOpenedAt = juce::Time::getMillisecondCounter();

    // Onto the item from just beside it, so the menu sees the pointer move; the menu takes
    // no notice of a button that comes up within 250 ms of its opening.
    const auto centre = item->getScreenBounds().getCentre();
    ASSERT_TRUE (pointer.moveTo (centre.translated (-2, 0)));
    ASSERT_TRUE (pointer.moveTo (centre));
    ASSERT_TRUE (MessageLoopWait::until (typeAValue + " to light up under the pointer", [&]
                                         { return item != nullptr && isHighlighted (*item); }));
    ASSERT_TRUE (pointer.press());
    ASSERT_TRUE (MessageLoopWait::until ("the menu to see the button go down", [&]
                                         { return juce::ModifierKeys::currentModifiers.isLeftButtonDown() && juce::Time::getMillisecondCounter() - menuOpenedAt > 300; }));
    ASSERT_TRUE (pointer.release());

    // The field opens over the knob with the value text selected, and takes the keys once
    // the window has the input focus back from the menu.
    ValueEntryField* field = nullptr;
    ASSERT_TRUE (MessageLoopWait::until ("the value field to open with the keyboard focus", [&]
                                         {
                                             field = knob.getControlMenu().getValueEntry();
                                             return field != nullptr && field->isOpen() && field->hasKeyboardFocus (false); }));
    EXPECT_EQ (field->getText(), "11000.00 Hz");
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, field->getTotalNumChars()));

    ASSERT_TRUE (RealPointer::type ("2 kHz"));
    ASSERT_TRUE (MessageLoopWait::until ("the field to hold the typed 2 kHz", [&]
                                         { return field->getText() == "2 kHz"; }))
        << "it holds '" << field->getText() << "'";
    ASSERT_TRUE (RealPointer::key ("Return"));
    ASSERT_TRUE (MessageLoopWait::until ("Return to apply the value and close the field", [&]
                                         { return ! field->isOpen(); }));

    EXPECT_EQ (processor.getParameterText (filter1Cutoff), "2000.00 Hz");
    const std::vector<std::string> oneGesture { "begin 7", "set 7 " + std::to_string (processor.getParameter (filter1Cutoff)), "end 7" };
    EXPECT_EQ (log.events, oneGesture);
    EXPECT_EQ (processor.getEditHistory().getNumSteps(), stepsBefore + 1);

    // The host's stored state carries the value.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    MorvantaAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (restored.getParameter (filter1Cutoff), processor.getParameter (filter1Cutoff));
    EXPECT_EQ (restored.getParameterText (filter1Cutoff), "2000.00 Hz");

    // A click elsewhere closes the field again and changes nothing.
    knob.getControlMenu().typeValue (filter1Cutoff);
    ASSERT_TRUE (MessageLoopWait::until ("the value field to open again with the keyboard focus", [&]
                                         { return field->isOpen() && field->hasKeyboardFocus (false); }));
    ASSERT_TRUE (RealPointer::type ("500"));
    ASSERT_TRUE (MessageLoopWait::until ("the field to hold the typed 500", [&]
                                         { return field->getText() == "500"; }));
    ASSERT_TRUE (pointer.click (editor->getParamDisplay().getScreenBounds().getCentre()));
    ASSERT_TRUE (MessageLoopWait::until ("a click elsewhere to close the field", [&]
                                         { return ! field->isOpen(); }));
    EXPECT_EQ (processor.getParameterText (filter1Cutoff), "2000.00 Hz");
    EXPECT_EQ (log.events.size(), 3u);
}

TEST_F (RealWindowTest, ANoteLengthTypedForABufferSizeIsReadAtTheHostsTempo)
{
    constexpr int buffer1Size = 0;

    // One block at 90 beats per minute: the tempo the processor then knows.
    TempoPlayHead::runOneBlockAt (processor, 90.0);
    ASSERT_EQ (processor.getHostTempo(), 90.0f);

    ASSERT_TRUE (openEditor ("Morvanta note length test"));
    auto& knob = editor->getControlsPanel().getBufferPanel (1).getKnob (0);
    ASSERT_EQ (knob.parameterIndex, buffer1Size);

    // A real click into the window first, as a user's, so that its keys reach it.
    ASSERT_TRUE (pointer.click (editor->getParamDisplay().getScreenBounds().getCentre()));
    knob.getControlMenu().typeValue (buffer1Size);
    ValueEntryField* field = nullptr;
    ASSERT_TRUE (MessageLoopWait::until ("the value field to open with the keyboard focus", [&]
                                         {
                                             field = knob.getControlMenu().getValueEntry();
                                             return field != nullptr && field->isOpen() && field->hasKeyboardFocus (false); }));
    EXPECT_EQ (field->getText(), "150 ms");

    ASSERT_TRUE (RealPointer::type ("1/8"));
    ASSERT_TRUE (MessageLoopWait::until ("the field to hold the typed 1/8", [&]
                                         { return field->getText() == "1/8"; }))
        << "it holds '" << field->getText() << "'";
    ASSERT_TRUE (RealPointer::key ("Return"));
    ASSERT_TRUE (MessageLoopWait::until ("Return to apply the note length and close the field", [&]
                                         { return ! field->isOpen(); }));

    // An eighth at 90 beats per minute lasts a third of a second.
    EXPECT_EQ (processor.getParameterText (buffer1Size), "333 ms");
}

TEST_F (RealWindowTest, APointerRestingOnAKnobShowsItsTooltipUntilAPress)
{
    ASSERT_TRUE (openEditor ("Morvanta tooltip test"));
    ASSERT_NE (editor->getTooltips(), nullptr);
    auto& tooltips = *editor->getTooltips();

    const auto centre = editor->getControlsPanel().getFilterPanel (1).getKnob (1).getSlider().getScreenBounds().getCentre();
    ASSERT_TRUE (pointer.moveTo (centre.translated (-3, 0)));
    ASSERT_TRUE (pointer.moveTo (centre));
    ASSERT_TRUE (MessageLoopWait::until ("the cutoff knob's tooltip to show once the pointer rests", [&]
                                         { return tooltips.getTipShowing().isNotEmpty(); }));
    EXPECT_EQ (tooltips.getTipShowing(), "Filter1_Cutoff: 11000.00 Hz");
    EXPECT_TRUE (tooltips.getBubble().isShowing());
    EXPECT_TRUE (editor->getScreenBounds().contains (tooltips.getBubble().getScreenBounds()));
    EXPECT_FALSE (tooltips.isWaiting()); // a still pointer runs nothing

    ASSERT_TRUE (pointer.click (centre));
    ASSERT_TRUE (MessageLoopWait::until ("a press to hide the tooltip", [&]
                                         { return tooltips.getTipShowing().isEmpty(); }));
}

// After a preset is chosen from the list, the list has the keyboard focus and its arrow
// keys move through the presets. A click on a knob takes the focus from it, so that the
// arrow keys no longer replace the patch behind the user's back.
TEST_F (RealWindowTest, AClickOnAKnobTakesTheArrowKeysFromThePresetList)
{
    for (auto name : { "Alpha", "Beta", "Gamma" })
        ASSERT_TRUE (processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile (name)));
    processor.getPresets().setCurrentPresetName ("Init");

    ASSERT_TRUE (openEditor ("Morvanta preset keys test"));
    auto& box = editor->getControlsPanel().getPresetComponent().getPresetBox();
    ASSERT_TRUE (MessageLoopWait::until ("the preset list to fill", [&]
                                         { return box.getNumItems() == 3; }));

    // Choose Beta from the list with the pointer: the arrow at the box's right end opens it.
    const auto screen = box.getScreenBounds();
    ASSERT_TRUE (pointer.click ({ screen.getRight() - screen.getHeight() / 2, screen.getCentreY() }));
    juce::Component::SafePointer<juce::Component> item;
    ASSERT_TRUE (MessageLoopWait::until ("the preset list to open with Beta", [&]
                                         {
                                             item = openMenuItem ("Beta");
                                             return item != nullptr && item->isShowing() && ! item->getScreenBounds().isEmpty(); }));
    const auto menuOpenedAt = juce::Time::getMillisecondCounter();

    // Onto the item from just beside it, so the menu sees the pointer move; the menu takes
    // no notice of a button that comes up within 250 ms of its opening.
    const auto centre = item->getScreenBounds().getCentre();
    ASSERT_TRUE (pointer.moveTo (centre.translated (-2, 0)));
    ASSERT_TRUE (pointer.moveTo (centre));
    ASSERT_TRUE (MessageLoopWait::until ("Beta to light up under the pointer", [&]
                                         { return item != nullptr && isHighlighted (*item); }));
    ASSERT_TRUE (pointer.press());
    ASSERT_TRUE (MessageLoopWait::until ("the menu to see the button go down", [&]
                                         { return juce::ModifierKeys::currentModifiers.isLeftButtonDown() && juce::Time::getMillisecondCounter() - menuOpenedAt > 300; }));
    ASSERT_TRUE (pointer.release());
    ASSERT_TRUE (MessageLoopWait::until ("Beta to be chosen", [&]
                                         { return processor.getPresets().getCurrentPresetName() == "Beta"; }));

    // The window gets the input focus back from the menu (a window manager would give it),
    // and with it the list, focused by the click that opened it, its keyboard focus.
    ASSERT_TRUE (pointer.focusWindowOf (*editor));
    ASSERT_TRUE (MessageLoopWait::until ("the list (its label) to have the keyboard focus", [&]
                                         { return box.hasKeyboardFocus (true); }));

    // The outline shows it: two pixels wide, one without the focus.
    const auto outlineIsDouble = [&box]
    { return box.createComponentSnapshot (box.getLocalBounds()).getPixelAt (1, box.getHeight() / 2) == juce::Colour (MorvantaLook::accent); };
    EXPECT_TRUE (outlineIsDouble());

    // While it shows the focus, Down chooses the next preset.
    ASSERT_TRUE (RealPointer::key ("Down"));
    ASSERT_TRUE (MessageLoopWait::until ("Down to choose Gamma", [&]
                                         { return processor.getPresets().getCurrentPresetName() == "Gamma"; }));

    // A click on a knob takes the focus from the list; the arrow keys then choose nothing.
    auto& knob = editor->getControlsPanel().getFilterPanel (1).getKnob (1);
    ASSERT_TRUE (pointer.click (knob.getSlider().getScreenBounds().getCentre()));
    ASSERT_TRUE (MessageLoopWait::until ("the click on the knob to take the focus from the list", [&]
                                         { return ! box.hasKeyboardFocus (true); }));
    EXPECT_TRUE (editor->hasKeyboardFocus (false));
    EXPECT_FALSE (outlineIsDouble());

    for (auto key : { "Up", "Up", "Down", "Left" })
        ASSERT_TRUE (RealPointer::key (key));
    MessageLoopWait::pump (300);
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Gamma");
    EXPECT_EQ (box.getText(), "Gamma");
}
