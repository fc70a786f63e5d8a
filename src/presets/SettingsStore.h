#pragma once

#include "ParameterState.h"
#include <juce_data_structures/juce_data_structures.h>
#include <memory>

/** The per-user settings file shared by every instance: the last editor size, the editor's
    options and each parameter's controller binding (key: the parameter's name followed by
    "CC").

    JUCE's properties file parses whatever it finds, recursively and with entity expansion,
    and also takes a binary format whose counts it trusts. Before the file is opened its
    bytes are checked; a file that fails the check is renamed aside (to the same name with
    ".unreadable" added) so that the instance starts from the defaults and the next save
    writes a fresh file, without destroying what was there. */
class SettingsStore
{
public:
    static constexpr size_t maxFileBytes = 1024 * 1024;
    /** Larger than any screen: a stored size beyond it cannot be one the editor had. */
    static constexpr double maxEditorSize = 10000.0;

    SettingsStore();
    /** Saves at once if anything changed since the last save. */
    ~SettingsStore();

    static juce::PropertiesFile::Options options();
    juce::File getFile() const { return file->getFile(); }

    /** Each parameter's controller from its "CC" key, -1 when the key is missing. */
    ControllerNumbers readControllers() const;
    /** Stores every parameter's controller, -1 included. */
    void writeControllers (const ControllerNumbers& controllers);

    /** The stored editor size, or the fallback when missing or not a usable size. */
    float readWidth (float fallback) const { return readSize ("LastWidth", fallback); }
    float readHeight (float fallback) const { return readSize ("LastHeight", fallback); }
    void writeEditorSize (float width, float height);

    /** Whether the editor shows tooltips: the stored "1" or "0", or the fallback when the key
        is missing or holds anything else. */
    bool readShowTooltips (bool fallback) const;
    void writeShowTooltips (bool show);
    /** The editor's "Show Modulation" option; off when missing. */
    bool readShowModulation() const;
    void writeShowModulation (bool on);

    bool saveIfNeeded() { return file->saveIfNeeded(); }

    /** True when the bytes are a settings file that JUCE's reader can safely take. */
    static bool isSafeToLoad (const juce::File& settingsFile);

private:
    float readSize (const juce::String& key, float fallback) const;

    std::unique_ptr<juce::PropertiesFile> file;

    JUCE_DECLARE_NON_COPYABLE (SettingsStore)
};
