// The menu of a knob, a depth field and a slot: its items, the presses that open it, and
// what each item does, "Type a value…" with its text field included.

#include "editor/ControlMenu.h"
#include "EditorTestSupport.h"
#include "editor/ModDepthComponent.h"
#include "editor/ModTargetComponent.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/controls/ParameterKnob.h"

namespace
{
// Parameter indices as the processor numbers them; AnOwnersItemsFollowTheControlsOwn expects the
// text "Extra for 7", so that test depends on filter1Cutoff being 7.
constexpr int buffer1Size = 0, filter1Cutoff = 7, lfo1Wave = 20;
// The cutoff's modulation source and depth: the slot control is built on the first, the depth
// field on the second.
constexpr int filter1CutoffModSrc = 70, filter1CutoffModDepth = 71;
// The first item's text, ending in one UTF-8 ellipsis character rather than three dots, since menu
// texts are compared byte for byte.
const auto typeAValue = juce::String::fromUTF8 ("Type a value\xe2\x80\xa6");

// The four kinds of control that carry a ControlMenu; most tests loop over everyKind so each
// behaviour is checked once per kind.
enum class Kind
{
    floatKnob,
    intKnob,
    depthField,
    slot
};

/** One control with a menu, at its usual size, and where presses on it land. */
struct Control
{
    // Only the float knob uses parameterIndex, and a negative one means filter1Cutoff; every other
    // kind is fixed to its own parameter, so parameter always names the index the control was
    // built on.
    Control (MorvantaAudioProcessor& processor, Kind kind, int parameterIndex = -1)
    {
        switch (kind)
        {
            case Kind::floatKnob:
            {
                auto knob = std::make_unique<ParameterKnob> (processor, parameterIndex < 0 ? filter1Cutoff : parameterIndex, "Knob");
                menu = &knob->getControlMenu();
                // A knob's presses land on its slider, so face points there rather than at the
                // knob component.
                face = &knob->getSlider();
                // Taken from the knob rather than the constant, because the float knob's index may
                // come from the argument.
                parameter = knob->parameterIndex;
                component = std::move (knob);
                break;
            }
            case Kind::intKnob:
            {
                auto knob = std::make_unique<ParameterKnob> (processor, lfo1Wave, "Wave");
                menu = &knob->getControlMenu();
                face = &knob->getSlider();
                parameter = lfo1Wave;
                component = std::move (knob);
                break;
            }
            case Kind::depthField:
            {
                auto depth = std::make_unique<ModDepthComponent> (processor, filter1CutoffModDepth);
                menu = &depth->getControlMenu();
                face = &depth->getSlider();
                parameter = filter1CutoffModDepth;
                component = std::move (depth);
                break;
            }
            case Kind::slot:
            {
                auto slot = std::make_unique<ModTargetComponent> (processor, filter1CutoffModSrc);
                menu = &slot->getControlMenu();
                // A slot has no inner slider shown here; presses go to the slot component itself.
                face = slot.get();
                parameter = filter1CutoffModSrc;
                component = std::move (slot);
                break;
            }
        }
    }

    // Owns the control; menu and face point into it, so they stay valid only as long as this
    // Control lives.
    std::unique_ptr<juce::Component> component;
    ControlMenu* menu = nullptr;
    juce::Component* face = nullptr; // where a press on the control lands
    int parameter = -1;
};

const char* nameOf (Kind kind)
{
    switch (kind)
    {
        case Kind::floatKnob:
            return "float knob";
        case Kind::intKnob:
            return "integer knob";
        case Kind::depthField:
            return "depth field";
        case Kind::slot:
            return "slot";
    }

    // Reached only for a value outside the enumerators; keeps every path returning a string for
    // SCOPED_TRACE.
    return "";
}

constexpr Kind everyKind[] = { Kind::floatKnob, Kind::intKnob, Kind::depthField, Kind::slot };

// Flattens the top level of a menu into texts, marking ticked items, so a whole menu compares in
// one EXPECT_EQ; a control that is learning gives "Learn MIDI controller (ticked)".
std::vector<std::string> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<std::string> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem().text.toStdString() + (it.getItem().isTicked ? " (ticked)" : ""));

    return items;
}

/** An open popup menu runs modally until it closes. */
bool aMenuIsOpen() { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }

/** Runs the message loop until the condition holds, for at most ten seconds. */
bool runMessageLoopUntil (const std::function<bool()>& condition)
{
    // The loop runs in 20 ms slices, so a condition is noticed up to about 20 ms after it comes
    // true; the counter difference is unsigned, so a wrap of the counter still measures elapsed
    // time.
    const auto start = juce::Time::getMillisecondCounter();

    while (! condition() && juce::Time::getMillisecondCounter() - start < 10000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // Checked once more so a condition met during the last slice, or just at the deadline, still
    // counts as met.
    return condition();
}

void closeMenus()
{
    // Dismissing only asks the menus to go; they leave as the message loop runs, so the loop is
    // run in 10 ms slices, at most 50 times, until no modal component remains.
    juce::PopupMenu::dismissAllActiveMenus();

    for (int i = 0; i < 50 && aMenuIsOpen(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}

class ControlMenuTest : public ::testing::Test
{
protected:
    ControlMenuTest()
    {
        // Bindings other tests left in the shared settings file do not count here.
        for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
            processor.getParameterRecord (i).setCcNumber (-1);
    }

    // Closing menus here means a failed assertion cannot leave a modal menu behind that would make
    // aMenuIsOpen true in the next test.
    ~ControlMenuTest() override { closeMenus(); }

    // Trailing whitespace is dropped so comparisons such as "2000.00 Hz" do not depend on padding
    // at the end of the parameter's text.
    std::string valueText (int index) { return processor.getParameterText (index).trimEnd().toStdString(); }

    MorvantaAudioProcessor processor;
};
} // namespace

// The first two items stay the same; only the third follows the learning and binding state, and
// each step is undone so the next kind starts unbound and not learning.
TEST_F (ControlMenuTest, OffersTypingTheDefaultAndLearningOrForgettingAController)
{
    for (auto kind : everyKind)
    {
        SCOPED_TRACE (nameOf (kind));
        Control control (processor, kind);
        auto& record = processor.getParameterRecord (control.parameter);
        const auto build = [&]
        { return itemsOf (control.menu->build (control.parameter)); };

        const std::vector<std::string> unbound { typeAValue.toStdString(), "Default value", "Learn MIDI controller" };
        EXPECT_EQ (build(), unbound);

        // Passing the control's index starts learning for it; passing -1 stops learning again.
        processor.learnControllerFor (control.parameter);
        const std::vector<std::string> waiting { typeAValue.toStdString(), "Default value", "Learn MIDI controller (ticked)" };
        EXPECT_EQ (build(), waiting);
        processor.learnControllerFor (-1);

        // A bound controller turns the learn item into a forget item naming the number, here CC
        // 74.
        record.setCcNumber (74);
        const std::vector<std::string> bound { typeAValue.toStdString(), "Default value", "Forget controller CC 74" };
        EXPECT_EQ (build(), bound);
        record.setCcNumber (-1);
    }
}

TEST_F (ControlMenuTest, ARightClickOrCtrlClickOpensTheMenuAndTurnsNothing)
{
    // Right button and Ctrl with the left button are expected to open the menu; a plain left press
    // is the control's ordinary turn and must not.
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    const juce::ModifierKeys ctrlLeft (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);

    struct Case
    {
        juce::ModifierKeys mods;
        bool opens;
    };

    for (auto kind : everyKind)
    {
        for (const auto& c : { Case { right, true }, Case { ctrlLeft, true }, Case { left, false } })
        {
            SCOPED_TRACE (juce::String (nameOf (kind)) + " " + juce::String (c.mods.getRawFlags()));
            Control control (processor, kind);
            // Sized so that the press point (10, 10) lies well inside the 60 by 60 control.
            control.component->setSize (60, 60);
            const auto before = processor.getParameter (control.parameter);
            const juce::Point<float> centre (10.0f, 10.0f);

            // The event is delivered straight to the face, with no window, so only the control's
            // own handling decides whether a menu opens.
            control.face->mouseDown (mouseEventAt (*control.face, centre, c.mods));
            EXPECT_EQ (aMenuIsOpen(), c.opens);

            // Moving with the button held does not turn a control whose menu opened.
            if (c.opens)
            {
                // A drag 40 pixels upwards would move a knob if the press had started a turn; the
                // value must equal what it was before the press.
                control.face->mouseDrag (mouseEventAt (*control.face, centre.translated (0.0f, -40.0f), c.mods));
                control.face->mouseUp (mouseEventAt (*control.face, centre.translated (0.0f, -40.0f), c.mods));
                EXPECT_EQ (processor.getParameter (control.parameter), before);
            }

            // Closed per case so the next case's aMenuIsOpen check starts from no open menu.
            closeMenus();
        }
    }
}

// On the caption strip the buffer size knob's right button is kept for its tempo menu, which opens
// at the release, so no menu is open after the press; Ctrl with the left button still opens the
// control menu.
TEST_F (ControlMenuTest, OnACaptionStripTheRightButtonOfABufferSizeKnobKeepsItsTempoMenu)
{
    struct Case
    {
        int parameter;
        juce::ModifierKeys mods;
        bool opens;
    };

    const Case cases[] = {
        { filter1Cutoff, juce::ModifierKeys::rightButtonModifier, true },
        { filter1Cutoff, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier, true },
        { buffer1Size, juce::ModifierKeys::rightButtonModifier, false }, // its tempo menu opens at the release
        { buffer1Size, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameter) + " " + juce::String (c.mods.getRawFlags()));
        ParameterKnob knob (processor, c.parameter, "Knob");
        // The centre of the caption strip, converted to float for the mouse event.
        const auto caption = knob.getCaptionArea().getCentre().toFloat();
        knob.mouseDown (mouseEventAt (knob, caption, c.mods));
        EXPECT_EQ (aMenuIsOpen(), c.opens);
        closeMenus();
    }
}

TEST_F (ControlMenuTest, DefaultValueIsOneEditAndLearningCanBeStoppedAgain)
{
    for (auto kind : everyKind)
    {
        SCOPED_TRACE (nameOf (kind));
        Control control (processor, kind);
        const int i = control.parameter;
        const auto& record = processor.getParameterRecord (i);
        // Moves the value to the far side of 0.5 from its default so that choosing Default value
        // is a visible change: a default of 0.7 sets 0.2, a default of 0.3 sets 0.8.
        processor.setParameter (i, record.getDefaultNormalised() > 0.5f ? 0.2f : 0.8f);

        {
            // Records what the host is told while in scope; the reset must reach it as exactly one
            // gesture: begin, one set to the default, end.
            HostEventLog log (processor);
            ASSERT_TRUE (chooseMenuItem (control.menu->build (i), ControlMenu::defaultValueItem));
            EXPECT_EQ (processor.getParameter (i), record.getDefaultNormalised());
            const std::vector<std::string> oneEdit { "begin " + std::to_string (i), "set " + std::to_string (i) + " " + std::to_string (record.getDefaultNormalised()), "end " + std::to_string (i) };
            EXPECT_EQ (log.events, oneEdit);
            // After the edit the processor's display name is the parameter's name.
            EXPECT_EQ (processor.getParamDisplayName(), juce::String (record.getName()));
        }

        // Choosing the learn item twice starts and then stops learning for this parameter alone.
        ASSERT_TRUE (chooseMenuItem (control.menu->build (i), ControlMenu::learnControllerItem));
        EXPECT_EQ (processor.getParameterLearningAlone(), i);
        ASSERT_TRUE (chooseMenuItem (control.menu->build (i), ControlMenu::learnControllerItem));
        EXPECT_EQ (processor.getParameterLearningAlone(), -1);

        // Bound to CC 30 first so that the forget item is offered; choosing it must leave the
        // record unbound at -1.
        processor.getParameterRecord (i).setCcNumber (30);
        ASSERT_TRUE (chooseMenuItem (control.menu->build (i), ControlMenu::forgetControllerItem));
        EXPECT_EQ (record.getCcNumber(), -1);
    }
}

TEST_F (ControlMenuTest, TypeAValueOpensAFieldWhoseTypedValueReturnAppliesAsOneEdit)
{
    struct Case
    {
        Kind kind;
        const char* typed;
        const char* shows;
    };

    const Case cases[] = {
        { Kind::floatKnob, "2 kHz", "2000.00 Hz" },
        { Kind::intKnob, "tri", "Tri" },
        { Kind::depthField, "25 %", "25.00 %" },
        { Kind::slot, "lfo 1", "LFO 1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (nameOf (c.kind));
        Control control (processor, c.kind);
        const int i = control.parameter;

        ASSERT_TRUE (chooseMenuItem (control.menu->build (i), ControlMenu::typeValueItem));
        auto* field = control.menu->getValueEntry();
        ASSERT_NE (field, nullptr);
        EXPECT_TRUE (field->isOpen());
        // Outside an editor the field is placed on the control itself;
        // InTheEditorTheFieldLiesOnTheEditorOverTheControl covers the editor case.
        EXPECT_EQ (field->getParentComponent(), control.component.get());
        EXPECT_EQ (field->getText().toStdString(), valueText (i));
        // The whole current text is selected, so typing replaces it instead of adding to it.
        EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, field->getTotalNumChars()));

        HostEventLog log (processor);
        field->setText (c.typed);
        // The typed text is read with its unit: "2 kHz" on the cutoff gives "2000.00 Hz", "lfo 1"
        // in the slot gives "LFO 1".
        field->commit();

        EXPECT_EQ (valueText (i), c.shows);
        // Three events, begin, set and end, make one edit for the host; only the first and last
        // are checked by text.
        ASSERT_EQ (log.events.size(), 3u);
        EXPECT_EQ (log.events.front(), "begin " + std::to_string (i));
        EXPECT_EQ (log.events.back(), "end " + std::to_string (i));
        EXPECT_FALSE (field->isOpen());
        // A committed field closes and is taken off its parent.
        EXPECT_EQ (field->getParentComponent(), nullptr);
    }
}

TEST_F (ControlMenuTest, ATextThatGivesNoValueChangesNothingAndSaysWhyForAMoment)
{
    struct Case
    {
        const char* typed;
        const char* reason;
    };

    const Case cases[] = {
        { "loud", "Not a number" },
        { "50 kHz", "Out of range: 20 to 11000 Hz" },
        { "-6 dB", "Use Hz or kHz" },
    };

    // One control serves every case; typeValue reopens its field each time.
    Control control (processor, Kind::floatKnob);
    const auto before = processor.getParameter (filter1Cutoff);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Opens the field directly, without going through the menu.
        control.menu->typeValue (filter1Cutoff);
        auto& field = *control.menu->getValueEntry();

        HostEventLog log (processor);
        field.setText (c.typed);
        field.commit();

        EXPECT_EQ (processor.getParameter (filter1Cutoff), before);
        EXPECT_TRUE (log.events.empty());
        EXPECT_TRUE (field.isOpen());
        // The reason takes the place of the typed text in the field, which stays open.
        EXPECT_EQ (field.getText(), c.reason);
        EXPECT_TRUE (field.isShowingReason());

        // Escape closes the field with nothing changed.
        field.cancel();
        EXPECT_FALSE (field.isOpen());
        EXPECT_EQ (processor.getParameter (filter1Cutoff), before);
        EXPECT_TRUE (log.events.empty());
    }

    // After a moment what was typed comes back, to be corrected.
    control.menu->typeValue (filter1Cutoff);
    auto& field = *control.menu->getValueEntry();
    field.setText ("loud");
    field.commit();
    // The reason shows only for a while; the loop waits up to ten seconds for the typed text to
    // return.
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return ! field.isShowingReason(); }));
    EXPECT_EQ (field.getText(), "loud");
    EXPECT_TRUE (field.isOpen());
    field.cancel();
}

TEST_F (ControlMenuTest, KeysThatReachTheHolderWhileTheFieldIsOpenButNotFocusedAreTypedIntoIt)
{
    // Embedded in a host's window, the window can get the input focus back from the menu in
    // the same batch of events as the first keys typed: the framework gives the keyboard
    // focus to the component that had it before the menu, and those keys pass up to the
    // component that holds the field. Here the window has no input focus at all, so every
    // key goes that way.
    Control control (processor, Kind::floatKnob);
    control.component->setSize (200, 100);
    // On the desktop the control gets a peer, so keys can be given to the window through
    // handleKeyPress as a host would.
    control.component->addToDesktop (0);
    control.component->setVisible (true);
    auto* peer = control.component->getPeer();
    ASSERT_NE (peer, nullptr);

    control.menu->typeValue (filter1Cutoff);
    auto& field = *control.menu->getValueEntry();
    ASSERT_TRUE (field.isOpen());

    ASSERT_FALSE (field.hasKeyboardFocus (false)) << "the window has the input focus";

    // What the window does with a key: the focused component has it, else the window's own.
    const auto press = [&] (const juce::KeyPress& key)
    { return peer->handleKeyPress (key); };

    // Each character goes in as a key press carrying that character; a true result means some
    // component used the key.
    for (auto c : juce::String ("2 kHz"))
        EXPECT_TRUE (press (juce::KeyPress ((int) c, {}, c)));

    EXPECT_EQ (field.getText(), "2 kHz");
    // Return commits the field just as commit does.
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_FALSE (field.isOpen());
    EXPECT_EQ (valueText (filter1Cutoff), "2000.00 Hz");

    // A closed field takes no key.
    EXPECT_FALSE (press (juce::KeyPress ((int) '3', {}, '3')));
    EXPECT_EQ (valueText (filter1Cutoff), "2000.00 Hz");
    // Taken off the desktop before the control is destroyed with the Control at the end of the
    // test.
    control.component->removeFromDesktop();
}

TEST_F (ControlMenuTest, InTheEditorTheFieldLiesOnTheEditorOverTheControl)
{
    processor.getEditorLink().setEditorSize (1000.0f, 700.0f);
    MorvantaAudioProcessorEditor editor (processor);

    auto& filter = editor.getControlsPanel().getFilterPanel (1);

    struct Case
    {
        juce::Component* control;
        ControlMenu* menu;
        int parameter;
    };

    const Case cases[] = {
        { &filter.getKnob (1), &filter.getKnob (1).getControlMenu(), filter.getKnob (1).parameterIndex },
        { &filter.getDepth (1), &filter.getDepth (1).getControlMenu(), filter.getDepth (1).getParameterIndex() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control->getName());
        c.menu->typeValue (c.parameter);
        auto* field = c.menu->getValueEntry();
        ASSERT_NE (field, nullptr);

        // The control's bounds in the editor's coordinates, which is where the field must lie.
        const auto area = editor.getLocalArea (c.control, c.control->getLocalBounds());
        EXPECT_EQ (field->getParentComponent(), &editor);
        // Centred within one pixel on each axis, allowing for rounding when centring.
        EXPECT_LE (std::abs (field->getBounds().getCentreX() - area.getCentreX()), 1);
        EXPECT_LE (std::abs (field->getBounds().getCentreY() - area.getCentreY()), 1);
        // The field is at least as wide as the control and as its text.
        EXPECT_GE (field->getWidth(), area.getWidth());
        EXPECT_GE (field->getWidth(), field->getFont().getStringWidth (field->getText()));
        field->cancel();
    }
}

// The field opens as wide as the control or its value; a reason is often longer, and
// must show whole, not cut at the left, at the smallest window as at the largest.
TEST_F (ControlMenuTest, AReasonShowsWholeInTheFieldAtEveryWindowSize)
{
    struct Case
    {
        int parameter;
        const char* typed;
        const char* reason;
    };

    const Case cases[] = {
        { filter1Cutoff, "50 kHz", "Out of range: 20 to 11000 Hz" },
        { filter1Cutoff, "-6 dB", "Use Hz or kHz" },
        { lfo1Wave, "Saw", "Not one of its values" },
        { buffer1Size, "1 h", "Use ms or s" },
    };

    // The smallest and the largest sizes the editor allows.
    for (const auto& size : { juce::Point<int> (MorvantaAudioProcessorEditor::minWidth, MorvantaAudioProcessorEditor::minHeight),
                              juce::Point<int> (MorvantaAudioProcessorEditor::maxWidth, MorvantaAudioProcessorEditor::maxHeight) })
    {
        processor.getEditorLink().setEditorSize ((float) size.x, (float) size.y);
        MorvantaAudioProcessorEditor editor (processor);
        auto& panels = editor.getControlsPanel();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::to_string (size.x) + " wide, " + c.typed);
            ControlMenu* menu = nullptr;

            if (c.parameter == lfo1Wave)
            {
                auto& knob = panels.getLfoPanel (1).getWaveKnob();
                menu = &knob.getControlMenu();
            }
            else
            {
                // The cutoff is the filter panel's knob 1 and the buffer size the buffer panel's
                // knob 0; the assertion stops the case if that layout no longer gives these
                // parameters.
                auto& knob = c.parameter == filter1Cutoff ? panels.getFilterPanel (1).getKnob (1) : panels.getBufferPanel (1).getKnob (0);
                ASSERT_EQ (knob.parameterIndex, c.parameter);
                menu = &knob.getControlMenu();
            }

            menu->typeValue (c.parameter);
            auto& field = *menu->getValueEntry();
            // The centre before the reason is shown, used below to check the widened field still
            // covers the same point and row.
            const auto centre = field.getBounds().getCentre();
            field.setText (c.typed);
            field.commit();
            ASSERT_EQ (field.getText(), c.reason);

            // The indent and both border sides are subtracted twice over, so the check asks for
            // more room than the text strictly needs: a 200 pixel field with indent 4 and borders
            // of 1 leaves 200 - 2 * (4 + 2) = 188.
            const int textRoom = field.getWidth() - 2 * (field.getLeftIndent() + field.getBorder().getLeftAndRight());
            EXPECT_GE (textRoom, field.getFont().getStringWidth (c.reason));
            EXPECT_TRUE (editor.getLocalBounds().contains (field.getBounds()));
            // Still over the control: centred on it unless the editor's edge is in the way.
            EXPECT_TRUE (field.getX() <= centre.x && centre.x < field.getRight());
            EXPECT_EQ (field.getBounds().getCentreY(), centre.y);
            field.cancel();
        }
    }
}

TEST_F (ControlMenuTest, AnOwnersItemsFollowTheControlsOwn)
{
    ParameterKnob knob (processor, filter1Cutoff, "Cutoff");
    int chosenFor = -1;
    knob.getControlMenu().setExtraItems ([&] (juce::PopupMenu& menu, int index)
                                         { menu.addItem ("Extra for " + juce::String (index), [&chosenFor, index]
                                                         { chosenFor = index; }); });

    // The knob's own three items come first and the owner's extra item after them, so the extra is
    // last.
    const auto menu = knob.getControlMenu().build (knob.parameterIndex);
    const auto items = itemsOf (menu);
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items.back(), "Extra for 7");

    juce::PopupMenu::MenuItemIterator it (menu);
    // Advances to the last item, the owner's, whose action is then called directly with the index
    // it was built for.
    for (size_t n = 0; n < items.size(); ++n)
        it.next();
    it.getItem().action();
    EXPECT_EQ (chosenFor, filter1Cutoff);
}

// A host's window may not be told to repaint what a closed menu uncovered; the window that
// holds the control repaints itself, all of it, once the menu has gone.
TEST_F (ControlMenuTest, TheWindowHoldingTheControlRepaintsOnceTheMenuHasClosed)
{
    struct Window : juce::Component
    {
        // Keeps the union of every area painted, so several partial repaints add up and can be
        // compared with the whole window.
        void paint (juce::Graphics& g) override { painted = painted.getUnion (g.getClipBounds()); }
        juce::Rectangle<int> painted;
    } window;

    ParameterKnob knob (processor, filter1Cutoff, "Cutoff");
    window.setSize (400, 300);
    knob.setBounds (0, 0, 60, 60);
    window.addAndMakeVisible (knob);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (runMessageLoopUntil ([&]
                                      { return ! window.painted.isEmpty(); }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300); // the window settles

    // Showing does not open the menu at once; the loop is run until it is modal.
    knob.getControlMenu().show (filter1Cutoff);
    ASSERT_TRUE (runMessageLoopUntil ([]
                                      { return aMenuIsOpen(); }));
    // Cleared before the loop runs again: a menu whose process holds no keyboard focus (a bare
    // X server) may dismiss itself within milliseconds, and its repaint must still count.
    window.painted = {};

    closeMenus();
    // The whole window's bounds must be repainted, not only the area the menu covered.
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return window.painted == window.getLocalBounds(); }))
        << "repainted " << window.painted.toString() << " of " << window.getLocalBounds().toString();
}
