#pragma once

#include "ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class EditHistory;

/** Connects an editor to its processor's edit history: Ctrl+Z undoes, Ctrl+Shift+Z and
    Ctrl+Y redo while the editor has the keyboard focus (Cmd on macOS); everything one
    mouse press in the editor changes is one step, and so is what one turn of the mouse
    wheel over a control changes; and every tick lets the history record
    requests the audio thread has served and controller bindings made by MIDI learn. */
class EditorUndoSupport : private juce::MouseListener,
                          private juce::KeyListener,
                          private ProcessorPoller
{
public:
    static constexpr juce::uint32 wheelRestMs = 500;

    /** Keys wanted at once: whether the editor takes the keyboard focus as soon as its
        window has it (the Standalone), rather than waiting for a click (in a host, so that
        it never takes the keys from the host). */
    enum class Keys
    {
        afterAClick,
        whenTheWindowHasFocus
    };

    EditorUndoSupport (juce::Component& editor, EditHistory& history, Keys keys);
    ~EditorUndoSupport() override;

    static bool isUndoKey (const juce::KeyPress&);
    static bool isRedoKey (const juce::KeyPress&);

    /** Undoes or redoes for an undo or redo key; false for any other key. */
    bool handleKey (const juce::KeyPress&);

    void poll() override;

private:
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    juce::Component& editor;
    EditHistory& history;
    const Keys keys;
    juce::uint32 lastWheelMs = 0;
    bool wheelTurning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorUndoSupport)
};
