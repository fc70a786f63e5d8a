#pragma once

#include "PresetLibrary.h"
#include <juce_core/juce_core.h>

/** What a file chosen in the save dialog means as a preset: the preset is named after the
    file without its extension and written with the preset extension ("Pad.txt" names
    "Pad" and writes "Pad.mvp"), unless the name cannot be a preset file's name. */
class PresetFileName
{
public:
    enum class Problem
    {
        none,
        emptyName,
        refusedCharacter, ///< a path separator, or a character the system's file names refuse
        tooLong, ///< the file name, with the extension, is longer than file systems take
        missingFolder ///< the folder the file would go into does not exist (a typed "/")
    };

    struct Verdict
    {
        Problem problem = Problem::none;
        juce::String name; ///< the preset's name
        juce::File file; ///< the file the preset is written to
        juce::String explanation; ///< why it cannot be saved, for the user; empty when it can

        bool canSave() const { return problem == Problem::none; }
    };

    static Verdict check (const juce::File& chosen, PresetLibrary::Platform platform = PresetLibrary::currentPlatform());

    /** The characters a preset name may not hold on that system. Both slashes count
        everywhere: the library treats both as separators, and presets move between systems. */
    static juce::String refusedCharacters (PresetLibrary::Platform platform);
};
