/*
 * Binds controller numbers to parameter records as messages arrive and passes each bound
 * parameter's new value to the edit callback. The map is the records' controller numbers; only the
 * waiting index is an atomic other threads touch.
 */
#include "MidiLearnEngine.h"

void MidiLearnEngine::handleController (int controller, int value, bool learnMode)
{
    // Only the message that finds a parameter waiting takes it, so it is bound once.
    const int alone = getWaitingAlone() < 0 ? -1 : waitingAlone.exchange (-1, std::memory_order_acq_rel);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto& record = parameters[(size_t) i];

        if (learnMode && record.isLearnArmed())
        {
            record.setCcNumber (controller);
            record.setLearnArmed (false);
        }
        else if (i == alone)
        {
            record.setCcNumber (controller);
        }

        if (controller != record.getCcNumber())
            continue;

        // Value 0 gives 0 and 127 gives 1; a parameter bound by this very message is moved by it
        // too.
        applyEdit (i, (float) value / 127.0f);
    }
}

void MidiLearnEngine::clearMap() noexcept
{
    for (auto& record : parameters)
        record.setCcNumber (-1);
}

void MidiLearnEngine::waitAlone (int index) noexcept
{
    const bool inTable = index >= 0 && index < ParameterTable::numParameters;
    waitingAlone.store (inTable ? index : -1, std::memory_order_release);
}
