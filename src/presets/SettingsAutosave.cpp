/*
 * Polls the controller bindings once a second on the message thread. It writes them to the
 * settings store only when they differ from the last ones written, then lets the store save
 * anything pending.
 */
#include "SettingsAutosave.h"

SettingsAutosave::SettingsAutosave (SettingsStore& store, ControllerNumbers written, std::function<ControllerNumbers()> currentBindings)
    : settings (store), lastWritten (written), readBindings (std::move (currentBindings))
{
    startTimer (intervalMs);
}

SettingsAutosave::~SettingsAutosave()
{
    stopTimer();
}

void SettingsAutosave::timerCallback()
{
    const auto bindings = readBindings();

    if (bindings != lastWritten)
    {
        settings.writeControllers (bindings);
        lastWritten = bindings;
    }

    settings.saveIfNeeded();
}
