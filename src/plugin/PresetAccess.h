#pragma once

#include "RequestMailbox.h"
#include <juce_core/juce_core.h>

/** What the preset bar and the menu may do with presets: list them, name the current
    one, load one at the next block, save, and ask for a random patch. The processor's
    PresetService implements it. Message thread, except where a function says otherwise. */
class PresetAccess
{
public:
    virtual ~PresetAccess() = default;

    virtual juce::StringArray getPresetNames() const = 0;
    /** Whether the preset list has changed since the last call (a rescan, a save); the
        change is taken, so the next call answers false until the list changes again. */
    virtual bool takePresetListChange() = 0;
    /** The folder the preset library scans. */
    virtual juce::File getPresetFolder() const = 0;

    virtual juce::String getCurrentPresetName() const = 0;
    /** Renames the current preset (the preset bar's typed name, a menu reset); any thread. */
    virtual void setCurrentPresetName (const juce::String& name) = 0;

    /** Asks the audio thread to load the preset at this list position at its next block. */
    virtual RequestMailbox::Receipt requestPresetLoad (int index) = 0;
    /** Reads a preset file here and asks for its values to be loaded as a list choice is:
        at the next block, or at once when no block is coming. Returns the load's receipt,
        or 0 (no receipt) when the file could not be read and nothing will load. */
    virtual RequestMailbox::Receipt loadPresetFile (const juce::File& file) = 0;

    /** The file a save proposes: the current preset's in the preset folder. */
    virtual juce::File getProposedSaveFile() const = 0;
    /** Saves the current settings as a preset, named after the file; the extension becomes
        the preset extension. The current preset takes the name only when the file was
        written. Rescans the folder and marks the list changed either way. */
    virtual bool savePresetToFile (const juce::File& file) = 0;
    /** Rescans the preset folder and marks the list changed (a cancelled save). */
    virtual void rescanPresets() = 0;

    /** Asks the audio thread to randomise the patch at its next block (RANDOM). */
    virtual RequestMailbox::Receipt requestRandomise() = 0;
};
