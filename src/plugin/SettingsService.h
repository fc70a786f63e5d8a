#pragma once

#include <juce_core/juce_core.h>
#include <memory>

class ParameterBank;
class SettingsAutosave;
class SettingsStore;

/** The instance's side of the settings file: at start it gives the parameters the stored
    controller bindings and answers the editor's stored options; while it lives it writes
    binding changes shortly after they happen, and at the end it writes the bindings and
    saves the file. Message thread. */
class SettingsService
{
public:
    explicit SettingsService (ParameterBank& bank);
    ~SettingsService();

    float readWidth (float fallback) const;
    float readHeight (float fallback) const;
    bool readShowTooltips() const;
    bool readShowModulation() const;

    void writeEditorSize (float width, float height);
    void writeShowTooltips (bool show);
    void writeShowModulation (bool on);

private:
    ParameterBank& bank;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<SettingsAutosave> autosave;

    JUCE_DECLARE_NON_COPYABLE (SettingsService)
};
