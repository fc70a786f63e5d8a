/*
 * Holds one recorded edit whose values are already in place. Undo always asks the owning
 * EditHistory to apply the before side, and perform applies the after side only once an undo has
 * run. changesOnly and extend let the history fold later edits of the same parameters into this
 * step.
 */
#include "ParameterStep.h"
#include "EditHistory.h"
#include <algorithm>
#include <cstring>

bool ParameterStep::Change::valueChanged() const noexcept
{
    // A bit-for-bit comparison: the same NaN counts as unchanged, while 0.0 and -0.0 count as a
    // change.
    return std::memcmp (&valueBefore, &valueAfter, sizeof (float)) != 0;
}

ParameterStep::ParameterStep (EditHistory& history, std::vector<Change> changed, juce::String before, juce::String after)
    : owner (history), changes (std::move (changed)), nameBefore (std::move (before)), nameAfter (std::move (after))
{
}

bool ParameterStep::perform()
{
    // The user's action has already set everything when the step is recorded.
    if (! done)
        owner.apply (*this, true);

    // done starts true, so the perform that records the step skips the apply.
    done = true;
    return true;
}

bool ParameterStep::undo()
{
    owner.apply (*this, false);
    done = false;
    return true;
}

bool ParameterStep::changesOnly (const std::vector<Change>& others) const noexcept
{
    // True when every index in others already appears in this step; an empty list gives true.
    for (const auto& other : others)
        if (std::none_of (changes.begin(), changes.end(), [&] (const Change& c)
                          { return c.index == other.index; }))
            return false;

    return true;
}

void ParameterStep::extend (const std::vector<Change>& later)
{
    for (const auto& change : later)
    {
        for (auto& own : changes)
        {
            if (own.index == change.index)
            {
                // Only the after values move; the before values stay those of the first edit, so
                // an undo returns past every merged edit. A later change whose index is not in
                // this step is dropped.
                own.valueAfter = change.valueAfter;
                own.ccAfter = change.ccAfter;
            }
        }
    }
}
