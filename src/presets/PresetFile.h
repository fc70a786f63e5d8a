#pragma once

#include <juce_core/juce_core.h>

class MorvantaAudioProcessor;

/** A preset file: an XML document with the root "MORVANTA_PRESET" holding the preset name
    and every parameter's normalised value. Presets carry no controller bindings. */
class PresetFile
{
public:
    static constexpr const char* rootTag = "MORVANTA_PRESET";
    static constexpr const char* extension = "mvp";

    /** A real preset is a few kilobytes; larger files are not read at all. */
    static constexpr size_t maxFileBytes = 16 * 1024 * 1024;

    /** Reads the file into the parameters and names the current preset after it. A file
        that is missing, unreadable, not XML or has another root tag changes nothing. */
    static bool load (MorvantaAudioProcessor& processor, const juce::File& file);

    /** Writes the current values under the given name, replacing the file atomically. */
    static bool save (MorvantaAudioProcessor& processor, const juce::File& file, const juce::String& presetName);

    /** The file itself when it has the preset extension, otherwise the same file with its
        extension replaced by (or given) the preset extension. */
    static juce::File withPresetExtension (const juce::File& file);
};
