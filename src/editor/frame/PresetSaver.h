#pragma once

#include "../../presets/PresetFileName.h"
#include "SaveDialogs.h"
#include <functional>
#include <memory>

namespace juce
{
class FileChooser;
}

/** SAVE, from the dialog to the file. It asks for a file, starting at the current preset's
    file; refuses a name that cannot be a preset file's name and says why; asks before
    replacing an existing preset, whichever way its name was typed ("Pad", "Pad.mvp");
    writes; says so when the write fails, and when the file went outside the preset folder
    (a typed "../Pad" or an absolute path), where the preset list will not show it. The current preset's name changes only with
    a written file. Every way out, a cancelled dialog included, ends with the preset folder
    rescanned. Message thread. */
class PresetSaver
{
public:
    /** What a save works on (the presets). */
    struct Store
    {
        /** The file the dialog starts at: the current preset's. */
        std::function<juce::File()> proposedFile;
        /** Writes the current settings as a preset to this file (its name the file's
            name), names the current preset after it when written, and rescans the folder;
            returns whether it was written. */
        std::function<bool (const juce::File&)> write;
        /** Rescans the preset folder and marks the list changed. */
        std::function<void()> rescan;
    };

    /** Shows a dialog for a file to save to, starting at `proposed`, and calls `chosen`
        with the file, or with an empty file when the dialog was cancelled. */
    using ChooseFile = std::function<void (const juce::File& proposed, std::function<void (const juce::File&)> chosen)>;

    explicit PresetSaver (Store store);
    ~PresetSaver();

    /** SAVE: asks for the file; fileChosen goes on from the answer. */
    void start();

    /** Goes on from the file dialog's answer: an empty file means it was cancelled. */
    void fileChosen (const juce::File& chosen);

    /** The system's save dialog unless replaced. */
    ChooseFile chooseFile;

    /** The question and the messages; alert windows unless replaced. */
    void setDialogs (std::unique_ptr<SaveDialogs> dialogs);

private:
    void write (const PresetFileName::Verdict& verdict);

    Store store;
    std::unique_ptr<SaveDialogs> dialogs;
    std::unique_ptr<juce::FileChooser> chooser;
    /** An answer that arrives after the saver has gone finds this expired. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (PresetSaver)
};
