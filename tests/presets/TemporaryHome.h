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
          folder (makeFolder())
    {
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
    /** A folder of this object's own: created at once under a name no other process can
        take, where looking for a free name first and creating it after would let two
        tests running side by side share one. */
    static juce::File makeFolder()
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("morvanta-home-XXXXXX").getFullPathName().toStdString();

        if (mkdtemp (pattern.data()) == nullptr)
            return {};

        return juce::File (pattern);
    }

    juce::String previous;
    juce::File folder;
};
