#pragma once

#include "SettingsStore.h"
#include <functional>
#include <juce_events/juce_events.h>

/** Writes the settings file shortly after a controller binding or the editor size changes,
    so that a host crash does not lose the bindings learned in a session.

    Bindings change on any thread (learning on the audio thread, unlearning in the editor,
    a restored host state), so none of those paths writes anything: this timer, on the
    message thread, compares the current bindings with the ones it wrote last, stores them
    when they differ and saves the file if anything is unsaved. The file is replaced
    atomically (JUCE writes a temporary file and renames it). At most one write a tick. */
class SettingsAutosave : private juce::Timer
{
public:
    static constexpr int intervalMs = 1000;

    /** Starts with the bindings the store was read with; `currentBindings` is called on
        the message thread at every tick. */
    SettingsAutosave (SettingsStore& store, ControllerNumbers written, std::function<ControllerNumbers()> currentBindings);
    ~SettingsAutosave() override;

private:
    void timerCallback() override;

    SettingsStore& settings;
    ControllerNumbers lastWritten;
    std::function<ControllerNumbers()> readBindings;

    JUCE_DECLARE_NON_COPYABLE (SettingsAutosave)
};
