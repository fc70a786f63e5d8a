#pragma once

#include "../params/ModuleId.h"
#include "../params/ParameterTable.h"
#include "ControllerBindingWatcher.h"
#include "EditTarget.h"
#include "ParameterStep.h"
#include "RequestMailbox.h"
#include <array>
#include <atomic>
#include <functional>
#include <juce_data_structures/juce_data_structures.h>

class RandomExclusionService;

/** The undo history of the user's edits in the editor, owned by the processor so that it
    outlives the editor windows; it works on the processor through EditTarget.

    An edit is recorded as one step that holds every parameter it changed. Edits made
    while a step is open (between beginStep and endStep, which nest) join that step, and
    so do all edits made during one mouse press in the editor, which tells the history
    when a press is going on and when it ends: a whole knob drag is one step. Each
    edit names the parameters it may change (touch) before changing them; only those are
    compared, so host automation or MIDI moving other parameters meanwhile is not taken
    into the step.

    Requests that the audio thread serves later (a preset chosen in the preset bar,
    RANDOM) are recorded by comparing the values when the request is posted with the
    values once its receipt has been served, which poll() notices. A preset load that a MIDI
    program change asked for is recorded by poll() too, from the values kept just before it. poll() also records controller
    bindings that changed outside any step: a binding made by MIDI learn, or the map
    cleared.

    Everything but stateRestoredByHost() belongs to the message thread (the thread that
    runs the editor); the audio thread never touches the history. */
class EditHistory
{
public:
    static constexpr int numParameters = ParameterTable::numParameters;
    static constexpr int maxSteps = 200;

    explicit EditHistory (EditTarget& target);

    /** Opens a step for the edits that follow, or joins the one already open. */
    void beginStep();
    /** Closes what beginStep opened; the outermost close records the step, if anything changed. */
    void endStep();
    /** Records what the open steps have collected so far as a step of its own. */
    void commitOpenStep();

    /** The editor's answer to "is a mouse button held in the editor?"; empty when no
        editor is open. The first edit during a press opens a step that pressEnded closes. */
    void setPressQuery (std::function<bool()> isPressing);
    void pressEnded();
    bool isPressStepOpen() const noexcept { return pressStepOpen; }

    /** Lets the edits that follow extend the step recorded last, as long as they change
        only parameters it changed: the turns of a mouse wheel over one knob make one step.
        Only a step recorded a moment ago is extended. */
    void joinFollowingEditsToLastStep();
    void stopJoining() noexcept;

    /** Names a parameter the open step may change; call before changing it. */
    void touch (int index);
    void touchAll();

    /** Opens a step around one edit and names the parameters it may change. */
    class ScopedStep
    {
    public:
        ScopedStep (EditHistory& history, int touchedIndex);
        /** A step that may change any parameter (a preset load, a reset of many). */
        explicit ScopedStep (EditHistory& history);
        ~ScopedStep();

    private:
        EditHistory& history;
        JUCE_DECLARE_NON_COPYABLE (ScopedStep)
    };

    /** Posts a request the audio thread serves later (preset load, RANDOM) by calling
        post, which returns the request's receipt; the step is recorded by poll() once
        the receipt has been served. Requests posted before that join the same step. A
        post that returns 0 posted nothing and records nothing. */
    void recordRequest (const std::function<RequestMailbox::Receipt()>& post);

    /** Records a module just kept out of RANDOM or let back in as a step of its own. */
    void recordExclusionChange (RandomExclusionService& exclusions, ModuleId module, bool excludedAfter);

    /** Records served requests and binding changes made outside any step; call
        regularly (the editor's tick does). */
    void poll();

    bool undo();
    bool redo();
    bool canUndo();
    bool canRedo();
    int getNumSteps();
    void clear();

    /** The host has restored a saved state: the history no longer describes the patch.
        Any thread; the history is emptied at its next use on the message thread. */
    void stateRestoredByHost() noexcept;

    /** Sets every parameter of a step to its value before or after it; the step calls it. */
    void apply (const ParameterStep& step, bool after);

private:
    struct Snapshot
    {
        std::array<float, numParameters> values {};
        std::array<int, numParameters> controllers {};
        std::array<bool, numParameters> taken {};
        juce::String presetName;
    };

    void take (Snapshot&, int index) const;
    void record (const Snapshot& before);
    void carryForward (int index, float value, int cc);
    bool recordServedRequest();
    void recordProgramChangeLoad();
    void recordBindingChanges();
    void catchUp();

    EditTarget& target;
    juce::UndoManager undoManager;

    int openSteps = 0;
    bool pressStepOpen = false;
    std::function<bool()> pressQuery;
    Snapshot stepBefore;

    bool requestPending = false;
    RequestMailbox::Receipt awaitedReceipt = 0;
    Snapshot requestBefore;

    uint64_t programChangeLoadsSeen = 0;
    juce::String nameSeen; // the preset name at the last poll, for a program change's step

    ControllerBindingWatcher bindings;

    // The newest step while it may still be extended, and when it was recorded.
    ParameterStep* lastRecorded = nullptr;
    double lastRecordedMs = 0.0;
    bool joining = false;

    std::atomic<unsigned> restoreCount { 0 };
    unsigned seenRestoreCount = 0;
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditHistory)
};
