#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <vector>

class EditHistory;

/** One step of the edit history: every parameter one user action changed, with its
    normalised value and controller number before and after, and the preset name when
    the action renamed the preset. The step is recorded after the action has happened,
    so its first perform() does nothing; later ones redo it. */
class ParameterStep : public juce::UndoableAction
{
public:
    struct Change
    {
        int index;
        float valueBefore, valueAfter;
        int ccBefore, ccAfter;

        // Compared bit for bit: a value written back must be the value that was there.
        bool valueChanged() const noexcept;
        bool ccChanged() const noexcept { return ccBefore != ccAfter; }
    };

    ParameterStep (EditHistory& owner, std::vector<Change> changes, juce::String nameBefore, juce::String nameAfter);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

    const std::vector<Change>& getChanges() const noexcept { return changes; }
    bool changesOnly (const std::vector<Change>& others) const noexcept;
    /** Takes later changes of the same parameters into this step: their new values become
        the values after it. */
    void extend (const std::vector<Change>& later);
    const juce::String& getName (bool after) const noexcept { return after ? nameAfter : nameBefore; }

private:
    EditHistory& owner;
    std::vector<Change> changes;
    juce::String nameBefore, nameAfter;
    bool done = true;

    JUCE_DECLARE_NON_COPYABLE (ParameterStep)
};
