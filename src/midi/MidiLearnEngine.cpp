#include "MidiLearnEngine.h"

void MidiLearnEngine::handleController (int controller, int value, bool learnMode)
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto& record = parameters[(size_t) i];

        if (learnMode && record.isLearnArmed())
        {
            record.setCcNumber (controller);
            record.setLearnArmed (false);
        }

        if (controller != record.getCcNumber())
            continue;

        applyEdit (i, (float) value / 127.0f);
    }
}

void MidiLearnEngine::clearMap() noexcept
{
    for (auto& record : parameters)
        record.setCcNumber (-1);
}
