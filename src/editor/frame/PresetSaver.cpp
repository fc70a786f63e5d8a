#include "PresetSaver.h"
#include "AlertSaveDialogs.h"
#include <juce_gui_basics/juce_gui_basics.h>

PresetSaver::PresetSaver (Store s)
    : store (std::move (s)), dialogs (std::make_unique<AlertSaveDialogs>())
{
    chooseFile = [this] (const juce::File& proposed, std::function<void (const juce::File&)> chosen)
    {
        // No overwrite warning from the dialog: it sees the name before the preset
        // extension is added, so the question is asked here, after it.
        chooser = std::make_unique<juce::FileChooser> ("Save Preset", proposed, "*.mvp", true);
        const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
        chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& c)
                              { chosen (c.getResult()); });
    };
}

PresetSaver::~PresetSaver() = default;

void PresetSaver::setDialogs (std::unique_ptr<SaveDialogs> newDialogs)
{
    dialogs = std::move (newDialogs);
}

void PresetSaver::start()
{
    chooseFile (store.proposedFile(), [this] (const juce::File& chosen)
                { fileChosen (chosen); });
}

void PresetSaver::fileChosen (const juce::File& chosen)
{
    // A cancelled dialog writes nothing but still refreshes the list.
    if (chosen == juce::File())
    {
        store.rescan();
        return;
    }

    const auto verdict = PresetFileName::check (chosen);

    if (! verdict.canSave())
    {
        store.rescan();
        dialogs->tell ("Preset Not Saved", verdict.explanation);
        return;
    }

    if (! verdict.file.existsAsFile())
    {
        write (verdict);
        return;
    }

    const std::weak_ptr<bool> guard = alive;
    dialogs->ask ("Replace Preset",
                  "A preset named \"" + verdict.name + "\" already exists in " + verdict.file.getParentDirectory().getFullPathName() + ". Do you want to replace it?",
                  "Replace",
                  [this, guard, verdict] (bool replace)
                  {
                      if (guard.expired())
                          return;

                      if (replace)
                          write (verdict);
                      else
                          store.rescan();
                  });
}

void PresetSaver::write (const PresetFileName::Verdict& verdict)
{
    // The dialog's own folder: proposedFile names the current preset's file, always in it.
    const auto presetFolder = store.proposedFile().getParentDirectory();

    if (! store.write (verdict.file))
    {
        dialogs->tell ("Preset Not Saved", "\"" + verdict.name + "\" could not be written to " + verdict.file.getFullPathName() + ".");
        return;
    }

    // A name such as "../Pad" or "/tmp/Pad" is a place to the dialog: the file is written
    // there, and the list, which shows the preset folder only, will not hold it.
    if (verdict.file.getParentDirectory() != presetFolder)
        dialogs->tell ("Preset Saved Outside the Preset Folder",
                       "\"" + verdict.name + "\" was saved to " + verdict.file.getFullPathName() + ", outside the preset folder "
                           + presetFolder.getFullPathName() + ", so it is not in the preset list. Load it with the menu's \"Load Preset\" or by dropping the file on the preset bar.");
}
