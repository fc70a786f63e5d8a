#include "EditHistory.h"
#include "RandomExclusionStep.h"

EditHistory::EditHistory (EditTarget& owner)
    : target (owner), bindings (owner)
{
    // One unit per step, so the bound is a number of steps.
    undoManager.setMaxNumberOfStoredUnits (maxSteps, 1);
}

//==============================================================================
void EditHistory::beginStep()
{
    catchUp();

    if (openSteps == 0)
    {
        stepBefore.taken.fill (false);
        stepBefore.presetName = target.getCurrentPresetName();

        // The press holds a level of its own, so the step outlasts this edit.
        if (pressQuery != nullptr && pressQuery())
        {
            stopJoining();
            pressStepOpen = true;
            ++openSteps;
        }
    }

    ++openSteps;
}

void EditHistory::setPressQuery (std::function<bool()> isPressing)
{
    pressQuery = std::move (isPressing);

    if (pressQuery == nullptr)
        pressEnded();
}

void EditHistory::pressEnded()
{
    if (! pressStepOpen)
        return;

    pressStepOpen = false;
    endStep();
}

void EditHistory::endStep()
{
    if (openSteps == 0)
        return;

    catchUp();

    if (--openSteps == 0)
        record (stepBefore);
}

void EditHistory::commitOpenStep()
{
    if (openSteps == 0)
        return;

    record (stepBefore);
    stepBefore.taken.fill (false);
    stepBefore.presetName = target.getCurrentPresetName();
}

void EditHistory::touch (int index)
{
    if (openSteps > 0 && juce::isPositiveAndBelow (index, numParameters))
        take (stepBefore, index);
}

void EditHistory::touchAll()
{
    for (int i = 0; i < numParameters; ++i)
        touch (i);
}

void EditHistory::take (Snapshot& snapshot, int index) const
{
    // The first value seen in a step is the one to go back to.
    if (snapshot.taken[(size_t) index])
        return;

    const auto& record = target.getParameterRecord (index);
    snapshot.values[(size_t) index] = record.getHostValue();
    snapshot.controllers[(size_t) index] = record.getCcNumber();
    snapshot.taken[(size_t) index] = true;
}

EditHistory::ScopedStep::ScopedStep (EditHistory& h, int touchedIndex)
    : history (h)
{
    history.beginStep();
    history.touch (touchedIndex);
}

EditHistory::ScopedStep::ScopedStep (EditHistory& h)
    : history (h)
{
    history.beginStep();
    history.touchAll();
}

EditHistory::ScopedStep::~ScopedStep()
{
    history.endStep();
}

//==============================================================================
void EditHistory::record (const Snapshot& before)
{
    std::vector<ParameterStep::Change> changes;

    for (int i = 0; i < numParameters; ++i)
    {
        if (! before.taken[(size_t) i])
            continue;

        const auto& record = target.getParameterRecord (i);
        const ParameterStep::Change change { i, before.values[(size_t) i], record.getHostValue(), before.controllers[(size_t) i], record.getCcNumber() };

        if (change.valueChanged() || change.ccChanged())
            changes.push_back (change);
    }

    // A rename alone (a name typed into the preset bar) is no patch edit.
    if (changes.empty())
        return;

    for (const auto& change : changes)
        carryForward (change.index, change.valueAfter, change.ccAfter);

    const auto nameAfter = target.getCurrentPresetName();

    if (joining && lastRecorded != nullptr && before.presetName == nameAfter && lastRecorded->changesOnly (changes))
    {
        lastRecorded->extend (changes);
        return;
    }

    auto step = std::make_unique<ParameterStep> (*this, std::move (changes), before.presetName, nameAfter);
    lastRecorded = step.get();
    lastRecordedMs = juce::Time::getMillisecondCounterHiRes();

    undoManager.beginNewTransaction();
    undoManager.perform (step.release());
    undoManager.beginNewTransaction();
}

void EditHistory::joinFollowingEditsToLastStep()
{
    // Only the step of the edit that has just happened, never an older one.
    constexpr double momentMs = 100.0;

    if (lastRecorded != nullptr && juce::Time::getMillisecondCounterHiRes() - lastRecordedMs < momentMs)
        joining = true;
}

void EditHistory::stopJoining() noexcept
{
    joining = false;
}

void EditHistory::carryForward (int index, float value, int cc)
{
    // Changes already recorded (or undone) are not part of what is still being collected.
    bindings.see (index, cc);

    for (auto* pending : { &stepBefore, &requestBefore })
    {
        if (pending->taken[(size_t) index])
        {
            pending->values[(size_t) index] = value;
            pending->controllers[(size_t) index] = cc;
        }
    }
}

void EditHistory::apply (const ParameterStep& step, bool after)
{
    const auto& changes = step.getChanges();
    int valuesSet = 0, lastIndex = -1;

    for (size_t n = 0; n < changes.size(); ++n)
    {
        // Undo walks back in reverse order.
        const auto& change = changes[after ? n : changes.size() - 1 - n];
        const int i = change.index;
        const float value = after ? change.valueAfter : change.valueBefore;
        const int cc = after ? change.ccAfter : change.ccBefore;

        // An edit the host hears as such, so that it can record the undo as automation.
        if (change.valueChanged())
        {
            target.editAsOneGesture (i, value);
            ++valuesSet;
            lastIndex = i;
        }

        if (change.ccChanged())
            target.setControllerNumber (i, cc);

        carryForward (i, value, cc);
    }

    if (step.getName (false) != step.getName (true))
    {
        target.setCurrentPresetName (step.getName (after));
        stepBefore.presetName = requestBefore.presetName = step.getName (after);
    }

    if (valuesSet == 1)
        target.writeReadout (lastIndex);
}

//==============================================================================
void EditHistory::recordRequest (const std::function<RequestMailbox::Receipt()>& post)
{
    catchUp();

    // The values before the first of the requests, taken before it is posted.
    const bool earlierPending = requestPending;

    if (! requestPending)
    {
        requestBefore.taken.fill (false);

        for (int i = 0; i < numParameters; ++i)
            take (requestBefore, i);

        requestBefore.presetName = target.getCurrentPresetName();
    }

    // Receipt 0: nothing was posted (a preset file that could not be read).
    if (const auto receipt = post(); receipt != 0)
    {
        awaitedReceipt = receipt;
        requestPending = true;
    }
    else
    {
        requestPending = earlierPending;
    }
}

void EditHistory::poll()
{
    catchUp();

    // A program change's load that replaced one posted here is in that step already.
    if (recordServedRequest())
        programChangeLoadsSeen = target.getProgramChangeLoads().loadsServed();

    recordProgramChangeLoad();
    recordBindingChanges();
}

bool EditHistory::recordServedRequest()
{
    if (! requestPending)
        return false;

    if (! target.hasServed (awaitedReceipt))
        return false;

    requestPending = false;
    record (requestBefore);
    requestBefore.taken.fill (false);
    return true;
}

void EditHistory::recordProgramChangeLoad()
{
    // Of several loads between two polls only the last keeps its values: the step goes
    // back to the patch before that one.
    uint64_t served = 0;
    Snapshot before;

    if (target.getProgramChangeLoads().read (served, before.values) && served != programChangeLoadsSeen)
    {
        programChangeLoadsSeen = served;

        for (int i = 0; i < numParameters; ++i)
            before.controllers[(size_t) i] = target.getParameterRecord (i).getCcNumber();

        before.taken.fill (true);
        before.presetName = nameSeen;
        record (before);
    }

    nameSeen = target.getCurrentPresetName();
}

void EditHistory::recordBindingChanges()
{
    auto changes = bindings.takeChanges();

    if (changes.empty())
        return;

    for (const auto& change : changes)
        carryForward (change.index, change.valueAfter, change.ccAfter);

    const auto name = target.getCurrentPresetName();
    lastRecorded = nullptr;
    undoManager.beginNewTransaction();
    undoManager.perform (new ParameterStep (*this, std::move (changes), name, name));
    undoManager.beginNewTransaction();
}

void EditHistory::recordExclusionChange (RandomExclusionService& exclusions, ModuleId module, bool excludedAfter)
{
    catchUp();

    // Nothing after it joins a step recorded before it.
    lastRecorded = nullptr;
    joining = false;

    undoManager.beginNewTransaction();
    undoManager.perform (new RandomExclusionStep (exclusions, module, excludedAfter));
    undoManager.beginNewTransaction();
}

//==============================================================================
bool EditHistory::undo()
{
    catchUp();
    commitOpenStep();
    recordBindingChanges();
    lastRecorded = nullptr;
    joining = false;
    return undoManager.undo();
}

bool EditHistory::redo()
{
    catchUp();
    commitOpenStep();
    recordBindingChanges();
    lastRecorded = nullptr;
    joining = false;
    return undoManager.redo();
}

bool EditHistory::canUndo()
{
    catchUp();
    return undoManager.canUndo();
}

bool EditHistory::canRedo()
{
    catchUp();
    return undoManager.canRedo();
}

int EditHistory::getNumSteps()
{
    catchUp();
    return undoManager.getNumberOfUnitsTakenUpByStoredCommands();
}

void EditHistory::clear()
{
    lastRecorded = nullptr;
    joining = false;
    undoManager.clearUndoHistory();
    requestPending = false;
    requestBefore.taken.fill (false);
    stepBefore.taken.fill (false);
    stepBefore.presetName = target.getCurrentPresetName();
    bindings.seeAll();
}

void EditHistory::stateRestoredByHost() noexcept
{
    restoreCount.fetch_add (1, std::memory_order_release);
}

void EditHistory::catchUp()
{
    // The first use on the message thread starts from the bindings the processor read
    // from the settings file; a restore by the host starts afresh.
    const auto restores = restoreCount.load (std::memory_order_acquire);

    if (started && restores == seenRestoreCount)
        return;

    started = true;
    seenRestoreCount = restores;
    programChangeLoadsSeen = target.getProgramChangeLoads().loadsServed();
    nameSeen = target.getCurrentPresetName();
    clear();
}
