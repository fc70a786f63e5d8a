#pragma once

#include "ParameterState.h"
#include <atomic>
#include <juce_core/juce_core.h>
#include <memory>
#include <mutex>
#include <vector>

/** The per-user preset folder, the list of preset names found in it and the values each
    of those presets held when the folder was scanned.

    A scan reads and parses every listed file on the message thread, so that the audio
    thread, serving a load request, only copies values that are already in memory: it never
    touches the disk. A file changed on disk after the scan loads as it was at the scan.

    The list is published as an immutable snapshot: the audio thread looks a preset up
    while a save on the message thread may rescan the folder. Readers take the current
    snapshot with one atomic load; a rescan publishes a new one and keeps the old ones alive
    until the library goes, so a reader never sees a list or a preset freed under it.
    (Only a save makes a new snapshot, a little over one kilobyte per listed preset.) */
class PresetLibrary
{
public:
    enum class Platform
    {
        windows = 0,
        macOS = 1,
        linuxOS = 2
    };

    /** Picks the platform's base folder. */
    PresetLibrary();
    /** With an explicit base folder (for tools and tests). */
    PresetLibrary (Platform platform, const juce::String& baseFolder);

    /** Fixes the folder (base folder, product name), creates it when missing and scans it. */
    void initialise (const juce::String& productName, const juce::String& extension);

    /** Rebuilds the name list from the folder: the files directly in it with the preset
        extension, names without extension, in PresetNameOrder (the preset bar and MIDI
        program changes both count positions in it). Reads every listed file's values.
        Message thread. */
    void rescan();

    juce::StringArray getNames() const;

    /** The values of the preset a load request names, as read at the last scan, or null
        when that preset could not be read (or the request names none). The position is
        taken as getPresetFile takes it. Never allocates, locks or waits: for the audio
        thread. The values stay valid as long as the library. */
    const ParameterState* findPreset (int index) const noexcept;

    /** The file of the preset at a list position. A position past the end means the last
        preset; a negative one, or an empty list, gives the empty name (".mvp"). */
    juce::File getPresetFile (int index) const;

    /** The file a preset of this name would have in the folder. Path separators in the name
        are replaced, so that a name never leads outside the folder. */
    juce::File getFileForName (const juce::String& name) const;

    Platform getPlatform() const { return platform; }
    juce::String getBaseFolder() const { return baseFolder; }
    juce::String getFolderPath() const { return folder; }
    juce::File getFolder() const;
    juce::String getExtension() const { return extension; }

    /** The base folder of the running system: under the home folder on macOS and Linux,
        under the application-data folder on Windows. */
    static juce::String defaultBaseFolder (Platform platform);
    static Platform currentPlatform();

private:
    struct Snapshot
    {
        juce::StringArray names;
        std::vector<std::unique_ptr<const ParameterState>> presets; // per name; null: unreadable
    };

    void publish (std::unique_ptr<const Snapshot> snapshot);

    Platform platform;
    juce::String baseFolder;
    juce::String folder;
    juce::String extension { "mvp" };

    std::atomic<const Snapshot*> current { nullptr };
    std::vector<std::unique_ptr<const Snapshot>> snapshots; // owned; writers only
    std::mutex writerLock; // serialises rescans; readers never take it

    JUCE_DECLARE_NON_COPYABLE (PresetLibrary)
};
