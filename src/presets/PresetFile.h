#pragma once

#include "ParameterState.h"
#include <juce_core/juce_core.h>

/** A preset file: an XML document with the root "MORVANTA_PRESET" holding the preset name,
    every parameter's normalised value and, only while on, the Beat Lock option (see
    BeatLockAttribute). Presets carry no controller bindings. */
class PresetFile
{
public:
    static constexpr const char* rootTag = "MORVANTA_PRESET";
    static constexpr const char* extension = "mvp";

    /** A real preset is a few kilobytes; larger files are not read at all. */
    static constexpr size_t maxFileBytes = 16 * 1024 * 1024;

    /** Reads the file's values and preset name into the state (its controllers read as
        none). A file that is missing, unreadable, not XML or has another root tag leaves
        the state as it was and gives false. */
    static bool read (const juce::File& file, ParameterState& state);

    /** Writes the state's values under its preset name, replacing the file atomically. */
    static bool write (const juce::File& file, const ParameterState& state);

    /** The file itself when it has the preset extension, otherwise the same file with its
        extension replaced by (or given) the preset extension. */
    static juce::File withPresetExtension (const juce::File& file);
};
