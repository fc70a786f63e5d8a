#include "EditorUndoSupport.h"
#include "../plugin/EditHistory.h"

using namespace juce;

EditorUndoSupport::EditorUndoSupport (Component& editorToSupport, EditHistory& historyToDrive, Keys whenToTakeKeys)
    : editor (editorToSupport), history (historyToDrive), keys (whenToTakeKeys)
{
    // A click anywhere in the editor gives it the keyboard focus (children that take the
    // focus themselves pass unused keys up to it), so the keys work without a text field.
    editor.setWantsKeyboardFocus (true);
    editor.addKeyListener (this);
    editor.addMouseListener (this, true);

    // The peer marks the button down before the pressed component hears of it, so even
    // the first value a press sets belongs to the press's step.
    history.setPressQuery ([]
                           { return ModifierKeys::currentModifiers.isAnyMouseButtonDown(); });

    startPolling();
}

EditorUndoSupport::~EditorUndoSupport()
{
    stopPolling();
    history.setPressQuery (nullptr);
    editor.removeMouseListener (this);
    editor.removeKeyListener (this);
}

bool EditorUndoSupport::isUndoKey (const KeyPress& key)
{
    return key == KeyPress ('z', ModifierKeys::commandModifier, 0);
}

bool EditorUndoSupport::isRedoKey (const KeyPress& key)
{
    return key == KeyPress ('z', ModifierKeys::commandModifier | ModifierKeys::shiftModifier, 0)
           || key == KeyPress ('y', ModifierKeys::commandModifier, 0);
}

bool EditorUndoSupport::handleKey (const KeyPress& key)
{
    if (isUndoKey (key))
    {
        history.undo();
        return true;
    }

    if (isRedoKey (key))
    {
        history.redo();
        return true;
    }

    return false;
}

bool EditorUndoSupport::keyPressed (const KeyPress& key, Component*)
{
    return handleKey (key);
}

void EditorUndoSupport::mouseDown (const MouseEvent&)
{
    wheelTurning = false;
    history.stopJoining();
}

void EditorUndoSupport::mouseUp (const MouseEvent&)
{
    history.pressEnded();
}

void EditorUndoSupport::mouseWheelMove (const MouseEvent&, const MouseWheelDetails&)
{
    // The control has already taken this turn; the turns that follow join its step.
    history.joinFollowingEditsToLastStep();
    wheelTurning = true;
    lastWheelMs = Time::getMillisecondCounter();
}

void EditorUndoSupport::poll()
{
    // A press whose release never reached the editor (its component went away) ends here.
    if (history.isPressStepOpen() && ! ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        history.pressEnded();

    // A wheel turn ends when the wheel has rested for a moment.
    if (wheelTurning && Time::getMillisecondCounter() - lastWheelMs > wheelRestMs)
    {
        wheelTurning = false;
        history.stopJoining();
    }

    history.poll();

    // The Standalone's window hands the keys to the editor as soon as it has the focus;
    // in a host the editor waits for a click, so it never takes the keys from the host.
    // Whether the window is shown and focused is a round trip to the display server, so
    // it is asked only while nothing has the keys and a focus event has told the program
    // that one of its windows is active.
    if (keys == Keys::whenTheWindowHasFocus && Component::getCurrentlyFocusedComponent() == nullptr
        && Process::isForegroundProcess() && editor.isShowing())
        if (auto* peer = editor.getPeer(); peer != nullptr && peer->isFocused())
            editor.grabKeyboardFocus();
}
