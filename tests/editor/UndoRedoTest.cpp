// Undo and redo of the editor's edits: every kind of edit, made through the real
// components, goes back exactly with one undo and comes again with one redo.

#include "EditorTestSupport.h"
#include "editor/ControlMenu.h"
#include "editor/EditorUndoSupport.h"
#include "editor/frame/MenuButtonComponent.h"
#include "editor/frame/MidiComponent.h"
#include "editor/ModDepthComponent.h"
#include "editor/ModTargetComponent.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/frame/PresetComponent.h"
#include "editor/controls/LfoComponent.h"
#include "editor/controls/MixerComponent.h"
#include "editor/controls/ParameterKnob.h"
#include <array>
#include <functional>
#include <thread>

namespace
{
constexpr int numParameters = MorvantaAudioProcessor::numParameters;
constexpr int filter1Cutoff = 7, lfo1Wave = 20, lfo2Sync = 28, buffer1Size = 0;
constexpr int filter1CutoffModSrc = 70, filter1CutoffModDepth = 71;

// A full snapshot of the patch: every normalised value, every controller binding, -1 when unbound
// as the Rig sets them, and the preset name. Equality needs all three to match, so an edit that
// only binds a controller or renames the preset still counts as a change.
struct PatchState
{
    std::array<float, numParameters> values {};
    std::array<int, numParameters> controllers {};
    juce::String presetName;

    bool operator== (const PatchState& other) const { return values == other.values && controllers == other.controllers && presetName == other.presetName; }
    bool operator!= (const PatchState& other) const { return ! (*this == other); }
};

/** Lists the parameters whose value or controller differ, for readable failures. */
std::string differences (const PatchState& a, const PatchState& b)
{
    std::string text;

    // Collects the differing indexes separated by spaces and appends name when the preset names
    // differ, for example "7 71 name".
    for (int i = 0; i < numParameters; ++i)
        if (a.values[(size_t) i] != b.values[(size_t) i] || a.controllers[(size_t) i] != b.controllers[(size_t) i])
            text += std::to_string (i) + " ";

    if (a.presetName != b.presetName)
        text += "name";

    return text;
}

// Command-Z undoes; the key code is the lower-case letter and no text character is given.
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
// Shift-Command-Z and, on the next line, Command-Y both redo, and the main test presses each of
// them.
const juce::KeyPress redoKey ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress otherRedoKey ('y', juce::ModifierKeys::commandModifier, 0);

/** A processor with what the editor adds to it: the undo support, on a stand-in editor. */
struct Rig
{
    // Each test gets a new processor, but bindings are kept in a settings file shared between
    // runs, so every binding is cleared first and captures start with none.
    Rig()
    {
        // Bindings other tests left in the shared settings file do not count here.
        for (int i = 0; i < numParameters; ++i)
            processor.getParameterRecord (i).setCcNumber (-1);

        // Prepared with a 64-sample block, matching the buffer runBlock hands to processBlock.
        processor.prepareToPlay (44100.0, 64);
        support.poll();
    }

    // press writes the global modifier state; resetting it here keeps a held button from leaking
    // into the next test when a case fails between press and release.
    ~Rig() { juce::ModifierKeys::currentModifiers = {}; }

    PatchState capture()
    {
        PatchState state;

        for (int i = 0; i < numParameters; ++i)
        {
            // Values are read back from the processor rather than from the components, so a
            // capture shows what undo and redo really changed.
            state.values[(size_t) i] = processor.getParameter (i);
            state.controllers[(size_t) i] = processor.getParameterRecord (i).getCcNumber();
        }

        state.presetName = processor.getPresets().getCurrentPresetName();
        return state;
    }

    /** A mouse button held down, as the window system reports it, and its release. */
    void press() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    // Clearing the modifiers and then polling lets the undo support see the button come up and
    // close the step the press opened.
    void release()
    {
        juce::ModifierKeys::currentModifiers = {};
        support.poll();
    }

    /** One audio block, with optional MIDI: serves the pending requests. */
    void runBlock (juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    /** Ticks of the editor after the audio thread has served what was asked. */
    void serveAndTick()
    {
        // Requests such as preset loads are served inside processBlock, so the block has to run
        // before the ticks that pick up the result.
        runBlock();
        support.poll();
        support.poll();
    }

    // Writes a preset whose cutoff and buffer1Size differ from the current patch, then puts every
    // value back, so the file differs from the patch an edit starts from while that patch is left
    // as it was. Controller bindings are not touched.
    juce::File savePreset (const juce::String& name, float cutoff)
    {
        const auto saved = capture();
        processor.setParameter (filter1Cutoff, cutoff);
        processor.setParameter (buffer1Size, 0.25f);
        const auto file = processor.getPresets().getPresetFolder().getChildFile (name + ".mvp");
        EXPECT_TRUE (processor.getPresets().savePresetToFile (file));

        for (int i = 0; i < numParameters; ++i)
            processor.setParameter (i, saved.values[(size_t) i]);

        // Restoring the name as well keeps the prepared patch equal, name included, to what it was
        // before the save.
        processor.getPresets().setCurrentPresetName (saved.presetName);
        return file;
    }

    EditHistory& history() { return processor.getEditHistory(); }

    // Declared before support, which takes the processor's history when it is built, so the
    // processor always exists first.
    MorvantaAudioProcessor processor;
    juce::Component editorStandIn;
    // The undo support is attached to a plain component, so keys and ticks can be driven without a
    // real editor window.
    EditorUndoSupport support { editorStandIn, processor.getEditHistory(), EditorUndoSupport::Keys::afterAClick };
};

// Stands in for a dragged source tag: only the component's name differs between calls, so it
// carries the source, and the target gets an enter and then a drop at the same point.
void dropTag (ModTargetComponent& target, const juce::String& name)
{
    juce::Component tag;
    tag.setName (name);
    target.itemDragEnter ({ "Mod Source", &tag, { 5, 5 } });
    target.itemDropped ({ "Mod Source", &tag, { 5, 5 } });
}

void click (juce::Button& button)
{
    // triggerClick posts the click, so the loop runs briefly for it to arrive.
    button.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// One row of the main test: prepare sets up what the edit needs and is wiped from the history,
// while edit must leave exactly one recorded step that changes the captured patch.
struct EditCase
{
    const char* name;
    std::function<void (Rig&)> prepare; // not recorded: automation, flags, files
    std::function<void (Rig&)> edit;
};

const EditCase editCases[] = {
    { "knob gesture", nullptr, [] (Rig& rig)
      {
          ParameterKnob knob (rig.processor, filter1Cutoff, "Cutoff");
          knob.poll();
          // The press spans all four values, so they must form one step, closed by release.
          rig.press();
          for (double v : { 0.61, 0.62, 0.65, 0.7 })
              knob.getSlider().setValue (v, juce::sendNotificationSync);
          rig.release();
      } },
    { "integer knob gesture", nullptr, [] (Rig& rig)
      {
          ParameterKnob knob (rig.processor, lfo1Wave, "Wave");
          knob.poll();
          rig.press();
          // Whole values for a knob with integer steps; the drag must still end as one step.
          for (double v : { 1.0, 2.0, 4.0 })
              knob.getSlider().setValue (v, juce::sendNotificationSync);
          rig.release();
      } },
    { "double-click reset of a knob", [] (Rig& rig)
      { rig.processor.setParameter (filter1Cutoff, 0.3f); },
      [] (Rig& rig)
      {
          ParameterKnob knob (rig.processor, filter1Cutoff, "Cutoff");
          knob.poll();
          // A double-click, click count 2, with no press or release around it; the prepare set
          // cutoff to 0.3 so that the reset is a visible change, which the main test requires.
          knob.getSlider().mouseDoubleClick (mouseEventAt (knob.getSlider(), { 50.0f, 40.0f }, juce::ModifierKeys::leftButtonModifier, 2));
      } },
    { "depth drag", nullptr, [] (Rig& rig)
      {
          ModDepthComponent depth (rig.processor, filter1CutoffModDepth);
          depth.poll();
          rig.press();
          for (double v : { 0.01, 0.02, 0.05, 0.3 })
              depth.getSlider().setValue (v, juce::sendNotificationSync);
          rig.release();
      } },
    { "double-click reset of a depth", [] (Rig& rig)
      { rig.processor.setParameter (filter1CutoffModDepth, 0.4f); },
      [] (Rig& rig)
      {
          ModDepthComponent depth (rig.processor, filter1CutoffModDepth);
          depth.poll();
          depth.getSlider().mouseDoubleClick (mouseEventAt (depth.getSlider(), { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier, 2));
      } },
    { "tag dropped on a slot", nullptr, [] (Rig& rig)
      {
          ModTargetComponent target (rig.processor, filter1CutoffModSrc);
          dropTag (target, "Src_Lfo1");
      } },
    { "None dropped on a slot", [] (Rig& rig)
      { rig.processor.setParameter (filter1CutoffModSrc, 8.0f / 17.0f); },
      [] (Rig& rig)
      {
          ModTargetComponent target (rig.processor, filter1CutoffModSrc);
          // The prepare put another source in the slot first, so dropping None changes the patch.
          dropTag (target, "Src_None");
      } },
    { "drop in unlearn mode removes the binding", [] (Rig& rig)
      {
          rig.processor.getParameterRecord (filter1CutoffModSrc).setCcNumber (21);
          // With a binding on the slot and unlearn mode on, the drop changes the binding, which
          // the capture sees among the controllers.
          rig.processor.getMidiLearn().setUnlearnMode (true); },
      [] (Rig& rig)
      {
          ModTargetComponent target (rig.processor, filter1CutoffModSrc);
          dropTag (target, "Src_Lfo2");
      } },
    { "switch", nullptr, [] (Rig& rig)
      {
          // The sync button of LFO 2 toggles a switch parameter with a single click.
          LfoComponent lfo (rig.processor, 2, "LFO 2");
          lfo.poll();
          click (lfo.getSyncButton());
      } },
    { "source list choice", nullptr, [] (Rig& rig)
      {
          MixerComponent mixer (rig.processor, 3, "Mixer 3");
          // A synchronous choice in a source list, with no press or release around it.
          mixer.getSourceBBox().setSelectedItemIndex (9, juce::sendNotificationSync);
      } },
    { "tempo menu of a size knob", nullptr, [] (Rig& rig)
      {
          ParameterKnob knob (rig.processor, buffer1Size, "Size");
          // The tempo menu's choice is applied directly, without opening the menu.
          knob.applyTempoMenuChoice (3);
      } },
    { "preset chosen in the preset bar", [] (Rig& rig)
      { rig.savePreset ("Chosen", 0.125f); },
      [] (Rig& rig)
      {
          PresetComponent bar { rig.processor.getPresets(), rig.processor.getEditHistory() };
          bar.poll();
          auto& box = bar.getPresetBox();
          const int position = rig.processor.getPresets().getPresetNames().indexOf ("Chosen");
          ASSERT_GE (position, 0);
          // Choosing an entry only requests the load; serveAndTick lets the audio block perform it
          // before the name is checked.
          box.setSelectedId (position + 1, juce::sendNotificationSync);
          rig.serveAndTick();
          ASSERT_EQ (rig.processor.getPresets().getCurrentPresetName(), "Chosen");
      } },
    { "preset file dropped on the preset bar", [] (Rig& rig)
      { rig.savePreset ("Dropped", 0.375f); },
      [] (Rig& rig)
      {
          PresetComponent bar { rig.processor.getPresets(), rig.processor.getEditHistory() };
          // Dropping the file saved in prepare requests its load, which like a choice in the list
          // is served by the next block.
          bar.filesDropped ({ rig.processor.getPresets().getPresetFolder().getChildFile ("Dropped.mvp").getFullPathName() }, 1, 1);
          rig.serveAndTick();
          ASSERT_EQ (rig.processor.getPresets().getCurrentPresetName(), "Dropped");
      } },
    { "menu: Load Preset", [] (Rig& rig)
      { rig.savePreset ("From The Menu", 0.625f); },
      [] (Rig& rig)
      {
          MenuButtonComponent menu { rig.processor, rig.processor.getPresets(), rig.processor.getEditorLink() };
          // Loads the file as if it had been picked through the menu, served by the following
          // block.
          menu.loadChosenFile (rig.processor.getPresets().getPresetFolder().getChildFile ("From The Menu.mvp"));
          rig.serveAndTick();
          ASSERT_EQ (rig.processor.getPresets().getCurrentPresetName(), "From The Menu");
      } },
    { "MIDI program change", [] (Rig& rig)
      { rig.savePreset ("By Program Change", 0.875f); },
      [] (Rig& rig)
      {
          // The program number is the preset's position in the list.
          const int program = rig.processor.getPresets().getPresetNames().indexOf ("By Program Change");
          ASSERT_GE (program, 0);
          juce::MidiBuffer midi;
          midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
          rig.runBlock (midi); // posts the load, which the next block serves
          rig.serveAndTick();
          ASSERT_EQ (rig.processor.getPresets().getCurrentPresetName(), "By Program Change");
      } },
    { "RANDOM", nullptr, [] (Rig& rig)
      {
          PresetComponent bar { rig.processor.getPresets(), rig.processor.getEditHistory() };
          // A fixed seed makes the randomised patch the same on every run.
          rig.processor.setRandomSeed (7);
          click (bar.getRandomButton());
          rig.serveAndTick();
      } },
    { "menu: Revert to default settings", [] (Rig& rig)
      {
          // Every third parameter at 0.5 and a new name, so reverting changes values and name at
          // once, all within one step.
          for (int i = 0; i < numParameters; i += 3)
              rig.processor.setParameter (i, 0.5f);
          rig.processor.getPresets().setCurrentPresetName ("Edited"); },
      [] (Rig& rig)
      {
          MenuButtonComponent menu { rig.processor, rig.processor.getPresets(), rig.processor.getEditorLink() };
          menu.perform (3);
      } },
    { "menu: Reset audio routing", [] (Rig& rig)
      {
          // Moves parameters before the menu item runs, so its reset has something to change.
          for (int i = 118; i < numParameters; ++i)
              rig.processor.setParameter (i, 0.5f); },
      [] (Rig& rig)
      {
          MenuButtonComponent menu { rig.processor, rig.processor.getPresets(), rig.processor.getEditorLink() };
          menu.perform (1);
      } },
    { "menu: Reset mod depths", [] (Rig& rig)
      {
          for (int i = 57; i <= 117; i += 2)
              rig.processor.setParameter (i, 0.5f); },
      [] (Rig& rig)
      {
          MenuButtonComponent menu { rig.processor, rig.processor.getPresets(), rig.processor.getEditorLink() };
          menu.perform (2);
      } },
    { "controller bound by MIDI learn", [] (Rig& rig)
      {
          // The controller then writes the value the parameter already has: only the
          // binding is the user's edit, the controller's values are not recorded.
          rig.processor.setParameter (filter1Cutoff, 64.0f / 127.0f);
          // Learn mode on and cutoff armed, so the next controller message binds the parameter
          // rather than only setting it.
          rig.processor.getMidiLearn().setLearnMode (true);
          rig.processor.getParameterRecord (filter1Cutoff).setLearnArmed (true); },
      [] (Rig& rig)
      {
          juce::MidiBuffer midi;
          // Controller 74 with value 64 on channel 1; the block applies it and the poll lets the
          // undo support record the new binding.
          midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 64), 0);
          rig.runBlock (midi);
          rig.support.poll();
          ASSERT_EQ (rig.processor.getParameterRecord (filter1Cutoff).getCcNumber(), 74);
      } },
    { "control menu: Default value", [] (Rig& rig)
      { rig.processor.setParameter (filter1Cutoff, 0.3f); },
      [] (Rig& rig)
      {
          ParameterKnob knob (rig.processor, filter1Cutoff, "Cutoff");
          // Builds the control menu for the parameter and picks its default-value item as a click
          // in the menu would.
          ASSERT_TRUE (chooseMenuItem (knob.getControlMenu().build (filter1Cutoff), ControlMenu::defaultValueItem));
      } },
    { "control menu: a typed value", nullptr, [] (Rig& rig)
      {
          ModDepthComponent depth (rig.processor, filter1CutoffModDepth);
          ASSERT_TRUE (chooseMenuItem (depth.getControlMenu().build (filter1CutoffModDepth), ControlMenu::typeValueItem));
          auto* field = depth.getControlMenu().getValueEntry();
          ASSERT_NE (field, nullptr);
          // Text with a unit, as a user would type it; commit applies it as one step.
          field->setText ("40 %");
          field->commit();
      } },
    { "control menu: controller forgotten", [] (Rig& rig)
      { rig.processor.getParameterRecord (filter1CutoffModSrc).setCcNumber (21); },
      [] (Rig& rig)
      {
          ModTargetComponent target (rig.processor, filter1CutoffModSrc);
          ASSERT_TRUE (chooseMenuItem (target.getControlMenu().build (filter1CutoffModSrc), ControlMenu::forgetControllerItem));
      } },
    { "control menu: controller learned alone", [] (Rig& rig)
      { rig.processor.setParameter (lfo1Wave, 64.0f / 127.0f); },
      [] (Rig& rig)
      {
          ParameterKnob knob (rig.processor, lfo1Wave, "Wave");
          // Arms learning from the control menu for this parameter alone; the next controller then
          // binds it.
          ASSERT_TRUE (chooseMenuItem (knob.getControlMenu().build (lfo1Wave), ControlMenu::learnControllerItem));
          juce::MidiBuffer midi;
          midi.addEvent (juce::MidiMessage::controllerEvent (1, 75, 64), 0);
          rig.runBlock (midi);
          rig.support.poll();
          ASSERT_EQ (rig.processor.getParameterRecord (lfo1Wave).getCcNumber(), 75);
      } },
    { "controller map cleared", [] (Rig& rig)
      {
          // Two bindings for the clear button to remove, so that its edit touches controllers
          // only.
          rig.processor.getParameterRecord (filter1Cutoff).setCcNumber (74);
          rig.processor.getParameterRecord (lfo2Sync).setCcNumber (20); },
      [] (Rig& rig)
      {
          MidiComponent midiPanel { rig.processor.getEditorLink() };
          click (midiPanel.getClearButton());
          rig.serveAndTick();
      } },
};

/** Checks that every parameter an undo or redo moved reached the host as one whole edit. */
void expectWholeHostEdits (const std::vector<std::string>& events, const PatchState& from, const PatchState& to)
{
    // Only moved values count, since bindings and names send nothing to the host; each moved
    // parameter must give a begin, set and end triple, so there are three events per move.
    int moved = 0;

    for (int i = 0; i < numParameters; ++i)
        if (from.values[(size_t) i] != to.values[(size_t) i])
            ++moved;

    ASSERT_EQ (events.size(), (size_t) (3 * moved));

    for (size_t e = 0; e < events.size(); e += 3)
    {
        // Each triple starts with "begin " (6 characters), so the rest is the index, and the set
        // and end events must carry that same index.
        const auto index = events[e].substr (6);
        EXPECT_EQ (events[e], "begin " + index);
        // rfind at position 0 returning 0 means the event starts with "set <index> "; the value
        // after it is not checked.
        EXPECT_EQ (events[e + 1].rfind ("set " + index + " ", 0), 0u) << events[e + 1];
        EXPECT_EQ (events[e + 2], "end " + index);
    }
}
} // namespace

// Each case gets a fresh Rig, so no history, binding or modifier state carries over from one case
// to the next.
TEST (UndoRedo, EveryKindOfEditUndoesAndRedoesInOneStep)
{
    for (const auto& c : editCases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;

        if (c.prepare)
            c.prepare (rig);

        rig.history().clear(); // whatever the preparation did is no edit
        ASSERT_FALSE (rig.history().canUndo());

        const auto before = rig.capture();
        c.edit (rig);
        const auto after = rig.capture();

        // Guards the table itself: an edit that changes nothing could not show that undo works.
        ASSERT_NE (before, after);
        EXPECT_EQ (rig.history().getNumSteps(), 1);

        {
            // The log lives only for the undo, so it records just the host events the undo caused.
            HostEventLog log (rig.processor);
            EXPECT_TRUE (rig.support.handleKey (undoKey));
            EXPECT_EQ (rig.capture(), before) << differences (rig.capture(), before);
            expectWholeHostEdits (log.events, after, before);
        }

        // A single undo leaves nothing to undo, showing the edit was recorded as one step.
        EXPECT_FALSE (rig.history().canUndo());

        {
            HostEventLog log (rig.processor);
            EXPECT_TRUE (rig.support.handleKey (redoKey));
            EXPECT_EQ (rig.capture(), after) << differences (rig.capture(), after);
            expectWholeHostEdits (log.events, before, after);
        }

        // And the second redo key, after another undo.
        rig.support.handleKey (undoKey);
        // Command-Y must redo just as Shift-Command-Z does.
        rig.support.handleKey (otherRedoKey);
        EXPECT_EQ (rig.capture(), after);

        // Ticks with nothing new record nothing.
        rig.support.poll();
        EXPECT_EQ (rig.history().getNumSteps(), 1);
    }
}

TEST (UndoRedo, KeysOfTheEditor)
{
    using juce::KeyPress;
    using juce::ModifierKeys;
    const auto ctrl = ModifierKeys::commandModifier, shift = ModifierKeys::shiftModifier, alt = ModifierKeys::altModifier;

    struct Case
    {
        KeyPress key;
        bool undo, redo;
    };

    // Upper-case Z with Command still undoes; an added Alt, Shift with Y, a missing Command or
    // another letter does nothing.
    const Case cases[] = {
        { KeyPress ('z', ctrl, 0), true, false },
        { KeyPress ('Z', ctrl, 'Z'), true, false },
        { KeyPress ('z', ctrl | shift, 0), false, true },
        { KeyPress ('y', ctrl, 0), false, true },
        { KeyPress ('z', 0, 'z'), false, false },
        { KeyPress ('z', shift, 0), false, false },
        { KeyPress ('z', ctrl | alt, 0), false, false },
        { KeyPress ('y', ctrl | shift, 0), false, false },
        { KeyPress ('x', ctrl, 0), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        EXPECT_EQ (EditorUndoSupport::isUndoKey (c.key), c.undo);
        EXPECT_EQ (EditorUndoSupport::isRedoKey (c.key), c.redo);
    }
}

TEST (UndoRedo, AGestureOfManyValuesIsOneStepAndEditsWithoutAPressAreOneEach)
{
    Rig rig;
    ParameterKnob knob (rig.processor, filter1Cutoff, "Cutoff");
    knob.poll();
    const auto start = rig.capture();

    // Forty values, 0.01 to 0.40, all within one press.
    rig.press();
    for (int step = 1; step <= 40; ++step)
        knob.getSlider().setValue (step / 100.0, juce::sendNotificationSync);

    // Automation of another parameter during the drag is not part of the step.
    rig.processor.setParameter (lfo1Wave, 0.8f);
    rig.release();

    EXPECT_EQ (rig.history().getNumSteps(), 1);
    rig.history().undo();
    EXPECT_EQ (rig.processor.getParameter (filter1Cutoff), start.values[filter1Cutoff]);
    // Set directly rather than as an edit, the other parameter is left at 0.8 by the undo.
    EXPECT_EQ (rig.processor.getParameter (lfo1Wave), 0.8f);
    EXPECT_FALSE (rig.history().canUndo());

    // Scroll-wheel or keyboard changes come without a press: each is a step.
    rig.history().redo();
    knob.getSlider().setValue (0.5, juce::sendNotificationSync);
    knob.getSlider().setValue (0.6, juce::sendNotificationSync);
    // The redone drag plus the two pressless values make three steps.
    EXPECT_EQ (rig.history().getNumSteps(), 3);
    rig.history().undo();
    // Undoing the 0.6 step gives back 0.5.
    EXPECT_FLOAT_EQ (rig.processor.getParameter (filter1Cutoff), 0.5f);

    // A new edit after an undo drops what could have been redone.
    knob.getSlider().setValue (0.9, juce::sendNotificationSync);
    EXPECT_FALSE (rig.history().canRedo());
}

TEST (UndoRedo, AHostStateRestoreClearsTheHistoryFromAnyThread)
{
    Rig rig;
    juce::MemoryBlock state;
    rig.processor.getStateInformation (state);

    // applyParameterEdit records a step, as canUndo shows next.
    rig.processor.applyParameterEdit (filter1Cutoff, 0.2f);
    rig.processor.applyParameterEdit (lfo1Wave, 0.4f);
    ASSERT_TRUE (rig.history().canUndo());

    // A chunk the processor refuses changes nothing, the history included.
    const char garbage[] = "not a state chunk";
    // Data the processor rejects must leave the history as it was.
    rig.processor.setStateInformation (garbage, (int) sizeof (garbage));
    EXPECT_TRUE (rig.history().canUndo());

    // The restore runs on a separate thread, and the history is read only after join.
    std::thread host ([&]
                      { rig.processor.setStateInformation (state.getData(), (int) state.getSize()); });
    host.join();

    EXPECT_FALSE (rig.history().canUndo());
    rig.support.handleKey (undoKey);
    // After the restore the undo key finds nothing, so no redo step appears either.
    EXPECT_FALSE (rig.history().canRedo());
    // The state was captured before any edit, so the restore brings cutoff back to its default.
    EXPECT_EQ (rig.processor.getParameter (filter1Cutoff), rig.processor.getParameterRecord (filter1Cutoff).getDefaultNormalised());

    // The controllers the state brought are not taken for a binding the user made.
    rig.support.poll();
    EXPECT_FALSE (rig.history().canUndo());

    // A restore in the middle of a press leaves nothing of the press's step before it.
    rig.press();
    // The press opens a gesture and the restore comes before its release; the release must not
    // then record the edit made before the restore.
    rig.processor.applyParameterEdit (filter1Cutoff, 0.7f);
    rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    rig.release();
    EXPECT_FALSE (rig.history().canUndo());
}

TEST (UndoRedo, TheHistoryKeepsTheNewestStepsUpToItsBound)
{
    Rig rig;
    const int edits = EditHistory::maxSteps + 25;

    // Edit n sets n / edits, so every value lies between 0 and 1 and each differs from the one
    // before.
    for (int n = 1; n <= edits; ++n)
        rig.processor.applyParameterEdit (filter1Cutoff, (float) n / (float) edits);

    EXPECT_EQ (rig.history().getNumSteps(), EditHistory::maxSteps);

    int undone = 0;
    while (rig.history().undo())
        ++undone;

    EXPECT_EQ (undone, EditHistory::maxSteps);
    // The oldest 25 steps were dropped: undoing every kept step stops after edit 25, leaving its
    // value 25 / edits.
    EXPECT_FLOAT_EQ (rig.processor.getParameter (filter1Cutoff), 25.0f / (float) edits);
}

TEST (UndoRedo, AnEditWhileARequestIsPendingStaysItsOwnStep)
{
    Rig rig;
    rig.savePreset ("Pending", 0.125f);
    PresetComponent bar { rig.processor.getPresets(), rig.processor.getEditHistory() };
    bar.poll();
    const auto start = rig.capture();

    // The choice only requests the load; the knob edit after it is recorded first, and the load
    // becomes a second step when the block serves it.
    bar.getPresetBox().setSelectedId (rig.processor.getPresets().getPresetNames().indexOf ("Pending") + 1, juce::sendNotificationSync);
    rig.processor.applyParameterEdit (lfo1Wave, 0.6f); // before the audio thread serves the load
    rig.serveAndTick();
    const auto loaded = rig.capture();

    ASSERT_EQ (rig.history().getNumSteps(), 2);
    rig.history().undo(); // the load: back to the state after the knob edit
    EXPECT_EQ (rig.processor.getParameter (lfo1Wave), 0.6f);
    EXPECT_EQ (rig.processor.getParameter (filter1Cutoff), start.values[filter1Cutoff]);
    rig.history().undo();
    EXPECT_EQ (rig.capture(), start) << differences (rig.capture(), start);
    rig.history().redo();
    rig.history().redo();
    EXPECT_EQ (rig.capture(), loaded) << differences (rig.capture(), loaded);
}

TEST (UndoRedo, TheHistoryOutlivesTheEditorAndItsKeysReachItThroughTheWindow)
{
    // The processor outlives both editors, so the history it holds survives the first editor's
    // destruction.
    MorvantaAudioProcessor processor;
    const float start = processor.getParameter (filter1Cutoff);

    {
        MorvantaAudioProcessorEditor editor (processor);
        processor.applyParameterEdit (filter1Cutoff, 0.25f);
    }

    MorvantaAudioProcessorEditor editor (processor);
    // On the desktop the editor has a peer, through which the key presses below arrive.
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);

    // Keys reach the editor from a focused child that does not use them, or directly
    // when nothing in the window holds the focus.
    editor.getMenuButton().getMenuButton().grabKeyboardFocus();

    // Undo reaches the edit made while the first editor existed.
    peer->handleKeyPress (undoKey);
    EXPECT_EQ (processor.getParameter (filter1Cutoff), start);
    peer->handleKeyPress (redoKey);
    EXPECT_EQ (processor.getParameter (filter1Cutoff), 0.25f);

    editor.removeFromDesktop();
}

TEST (UndoRedo, WheelTurnsOverOneControlExtendTheStepJustRecorded)
{
    Rig rig;
    auto& history = rig.history();
    const float start = rig.processor.getParameter (filter1Cutoff);

    // The first turn's edit is recorded before the editor hears of the wheel.
    rig.processor.applyParameterEdit (filter1Cutoff, 0.9f);
    // After the first turn's step, edits of the same parameter join it until stopJoining or until
    // another parameter is edited, which starts a step of its own and then extends that one.
    history.joinFollowingEditsToLastStep();
    rig.processor.applyParameterEdit (filter1Cutoff, 0.8f);
    rig.processor.applyParameterEdit (filter1Cutoff, 0.7f);
    EXPECT_EQ (history.getNumSteps(), 1);

    // Another control is a step of its own, and the turns over it join that one.
    rig.processor.applyParameterEdit (lfo1Wave, 0.2f);
    rig.processor.applyParameterEdit (lfo1Wave, 0.4f);
    EXPECT_EQ (history.getNumSteps(), 2);

    history.stopJoining();
    rig.processor.applyParameterEdit (lfo1Wave, 0.6f);
    EXPECT_EQ (history.getNumSteps(), 3);

    history.undo();
    EXPECT_EQ (rig.processor.getParameter (lfo1Wave), 0.4f);
    history.undo();
    // Two undos: the joined lfo1Wave step goes back to the value before it, and cutoff still holds
    // 0.7, the last joined turn.
    EXPECT_EQ (rig.processor.getParameter (lfo1Wave), 0.0f);
    EXPECT_EQ (rig.processor.getParameter (filter1Cutoff), 0.7f);
    history.undo();
    EXPECT_EQ (rig.processor.getParameter (filter1Cutoff), start);

    // A step recorded a while ago is never extended.
    history.redo();
    // After the redo this new edit drops any redo; joining is asked for only 150 ms later, yet the
    // 0.4 edit is its own step, so the redone step, the 0.5 step and the 0.4 step make three.
    rig.processor.applyParameterEdit (filter1Cutoff, 0.5f);
    juce::Thread::sleep (150);
    history.joinFollowingEditsToLastStep();
    rig.processor.applyParameterEdit (filter1Cutoff, 0.4f);
    EXPECT_EQ (history.getNumSteps(), 3);
}
