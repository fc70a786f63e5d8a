#pragma once

#include "../engine/Randomiser.h"
#include "ProgramChangeLoads.h"
#include "RequestMailbox.h"

class MidiLearnService;
class ParameterBank;
class PresetService;
class RandomExclusionService;

/** What serving the mailbox's requests does: a preset load (from the library's scan or
    prepared values), clearing the controller map, RANDOM. It reads no file and allocates
    nothing, so the audio thread can serve. */
class RequestService : public RequestServer
{
public:
    RequestService (ParameterBank& bank, PresetService& presets, MidiLearnService& midi, const RandomExclusionService& exclusions);

    void loadRequestedPreset (int index) override;
    /** Keeps the values before the load for the undo history, then loads. */
    void loadPresetForProgramChange (int index) override;
    void loadPreparedPreset (const PreparedPreset& preset) override;
    void clearMidiMap() override;
    void randomise() override;

    /** Seeds RANDOM, for reproducible runs. */
    void setRandomSeed (int64_t seed) noexcept { randomiser.setSeed (seed); }

    const ProgramChangeLoads& getProgramChangeLoads() const noexcept { return programChangeLoads; }

private:
    ParameterBank& bank;
    PresetService& presets;
    MidiLearnService& midi;
    const RandomExclusionService& exclusions;
    Randomiser randomiser;
    ProgramChangeLoads programChangeLoads;
};
