/*
 * Owns the preset library, set up with the product name and the preset file extension, and the
 * current preset name. A list load or a randomise is posted straight to the mailbox. A file or
 * host preset is read here, kept alive in prepared, and posted through it; the serve-at-once
 * callback then runs. Saving captures values, controller numbers and beat lock. applyPreset sets
 * values first and then the name and options.
 */
#include "PresetService.h"
#include "../presets/PresetFile.h"
#include "../presets/PresetLibrary.h"
#include "ParameterBank.h"

PresetService::PresetService (ParameterBank& parameterBank, RequestMailbox& mailbox, std::function<void()> serveAtOnce)
    : bank (parameterBank), requests (mailbox), serveIfNoBlockComing (std::move (serveAtOnce)), library (std::make_unique<PresetLibrary>())
{
    library->initialise ("Morvanta", PresetFile::extension);
}

PresetService::~PresetService() = default;

juce::StringArray PresetService::getPresetNames() const { return library->getNames(); }
juce::File PresetService::getPresetFolder() const { return library->getFolder(); }
juce::File PresetService::getPresetFileForIndex (int index) const { return library->getPresetFile (index); }

bool PresetService::takePresetListChange()
{
    // The exchange reads and clears the flag in one step, so two callers never both take one
    // change.
    return presetListChanged.exchange (false, std::memory_order_acq_rel);
}

// The name is held as a std::string and read back as UTF-8.
juce::String PresetService::getCurrentPresetName() const { return juce::String::fromUTF8 (currentPresetName.read().c_str()); }
void PresetService::setCurrentPresetName (const juce::String& name) { currentPresetName.write (name.toStdString()); }

RequestMailbox::Receipt PresetService::requestPresetLoad (int index) { return requests.postPresetLoad (index); }
RequestMailbox::Receipt PresetService::requestRandomise() { return requests.postRandomise(); }

RequestMailbox::Receipt PresetService::loadPresetFile (const juce::File& file)
{
    ParameterState preset;

    // An unreadable file returns 0 before anything is posted.
    if (! PresetFile::read (file, preset))
        return 0;

    return loadHostPreset (preset, true);
}

RequestMailbox::Receipt PresetService::loadHostPreset (const ParameterState& preset, bool tellHost)
{
    // Read here, loaded where a list choice is: at the next block, or here and now when no
    // block is coming, so that whoever loaded it (a host restoring its preset) reads it back.
    const auto receipt = prepared.post (preset, tellHost);
    // The post comes first, so a serve run here at once finds the load waiting.
    serveIfNoBlockComing();
    return receipt;
}

juce::File PresetService::getProposedSaveFile() const
{
    return library->getFileForName (getCurrentPresetName());
}

bool PresetService::savePresetToFile (const juce::File& chosen)
{
    // The preset is named after the chosen file without its extension; the written file gets the
    // preset extension, so a chosen "Pad.txt" saves as "Pad" with the preset extension.
    const auto name = chosen.getFileNameWithoutExtension();
    auto state = capturePatch();
    state.presetName = name.toStdString();
    const bool written = PresetFile::write (PresetFile::withPresetExtension (chosen), state);

    // The preset bar shows this name: it names the preset only once its file exists.
    if (written)
        setCurrentPresetName (name);

    // The rescan and the change mark run whether or not the write succeeded.
    rescanPresets();
    return written;
}

void PresetService::rescanPresets()
{
    library->rescan();
    presetListChanged.store (true, std::memory_order_release);
}

ParameterState PresetService::capturePatch() const
{
    ParameterState state;
    state.presetName = currentPresetName.read();
    bank.captureValues (state);
    state.controllers = bank.currentControllers();
    // A captured patch carries the controller numbers and beat lock as well as the values and
    // name.
    state.beatLock = isBeatLocked();
    return state;
}

void PresetService::restoreNameAndOptions (const ParameterState& state)
{
    currentPresetName.write (state.presetName);
    setBeatLocked (state.beatLock);
}

const ParameterState* PresetService::findListPreset (int index) const noexcept
{
    return library->findPreset (index);
}

void PresetService::applyPreset (const ParameterState& preset, bool tellHost)
{
    // tellHost passes through to applyValues, so a load that asked for no notifications tells the
    // listeners nothing.
    bank.applyValues (preset, tellHost);
    restoreNameAndOptions (preset);
}
