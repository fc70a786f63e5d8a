/*
 * Compares each parameter's present controller binding with the one last seen, and reports every
 * difference as a change that leaves the value alone; seeAll and see set what counts as seen.
 */
#include "ControllerBindingWatcher.h"
#include "EditTarget.h"

ControllerBindingWatcher::ControllerBindingWatcher (const EditTarget& p)
    : parameters (p)
{
}

void ControllerBindingWatcher::seeAll()
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        seen[(size_t) i] = parameters.getParameterRecord (i).getCcNumber();
}

std::vector<ParameterStep::Change> ControllerBindingWatcher::takeChanges()
{
    std::vector<ParameterStep::Change> changes;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& record = parameters.getParameterRecord (i);
        const int cc = record.getCcNumber();

        if (cc != seen[(size_t) i])
        {
            const float value = record.getHostValue();
            // The same host value before and after, so undoing or redoing this change moves only
            // the binding.
            changes.push_back ({ i, value, value, seen[(size_t) i], cc });
            seen[(size_t) i] = cc;
        }
    }

    return changes;
}
