/*
 * Carries out the mailbox's requests on the bank, presets, controller map and randomiser. List
 * loads use the values the library read at its scan. Program-change loads are wrapped by
 * ProgramChangeLoads, so the undo history can read the values from before them.
 */
#include "RequestService.h"
#include "MidiLearnService.h"
#include "ParameterBank.h"
#include "PresetService.h"
#include "RandomExclusionService.h"

RequestService::RequestService (ParameterBank& parameterBank, PresetService& presetService, MidiLearnService& midiLearn, const RandomExclusionService& excluded)
    : bank (parameterBank), presets (presetService), midi (midiLearn), exclusions (excluded)
{
}

void RequestService::loadRequestedPreset (int index)
{
    // The library read the preset when it scanned the folder.
    if (const auto* preset = presets.findListPreset (index))
        presets.applyPreset (*preset, true);
}

void RequestService::loadPresetForProgramChange (int index)
{
    // An index with no preset loads nothing and leaves the program-change count unchanged.
    if (const auto* preset = presets.findListPreset (index))
    {
        programChangeLoads.loadBegins (bank);
        presets.applyPreset (*preset, true);
        programChangeLoads.loadServed();
    }
}

void RequestService::loadPreparedPreset (const PreparedPreset& preset)
{
    presets.applyPreset (preset.values, preset.tellHost);
}

void RequestService::clearMidiMap()
{
    midi.clearMap();
}

void RequestService::randomise()
{
    // Each value RANDOM picks is set in the bank and reported to the host; the excluded set is
    // read once for the whole run.
    randomiser.run ([this] (int index, float value)
                    { bank.setNotifyingHost (index, value); },
                    exclusions.getModulesExcludedFromRandom());
}
