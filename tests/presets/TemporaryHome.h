#pragma once

#include <cstdlib>
#include <juce_core/juce_core.h>

/** Points HOME (and with it the preset folder and the settings file) at a fresh empty
    folder for the lifetime of the object, so tests never touch the user's own files. */
class TemporaryHome
{
public:
    TemporaryHome()
        : previous (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : ""),
          folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("morvanta-home", {}, false))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& getFolder() const { return folder; }
    juce::File presetFolder() const { return folder.getChildFile ("Documents/Ostrel_Vane/Presets/Morvanta"); }
    juce::File settingsFile() const { return folder.getChildFile ("Ostrel_Vane/Morvanta.prefs"); }

private:
    juce::String previous;
    juce::File folder;
};
