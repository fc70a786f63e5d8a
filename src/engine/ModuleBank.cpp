#include "ModuleBank.h"
#include "../params/PluginParameter.h"
#include <cstring>

using namespace ParamIndex;

ModuleBank::ModuleBank (const PluginParameter* parameters)
    : params (parameters), matrix (parameters)
{
}

void ModuleBank::prepare (double newSampleRate)
{
    // A rate the host cannot mean (0, negative, NaN) keeps the current one.
    if (newSampleRate > 0.0 && newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;

        for (int c = 0; c < numChannels; ++c)
        {
            for (auto& b : buffers)
                b[(size_t) c].setSampleRate (newSampleRate);
            for (auto& f : filters)
                f[(size_t) c].setSampleRate (newSampleRate);
        }

        for (auto& lfo : lfos)
            lfo.setSampleRate (newSampleRate);
    }

    // The Buffers' lengths depend on the rate and their capacity: the next block applies
    // every setting again.
    settingsApplied = false;

    for (int c = 0; c < numChannels; ++c)
    {
        for (auto& b : buffers)
            b[(size_t) c].clear();
        for (auto& f : filters)
            f[(size_t) c].clear();
        for (auto& h : holds)
            h[(size_t) c].reset();
    }
}

void ModuleBank::beginBlock (float newTempo) noexcept
{
    const bool tempoChanged = std::memcmp (&newTempo, &tempo, sizeof tempo) != 0;
    tempo = newTempo;
    const bool settingsChanged = settings.refresh (params);

    if (settingsChanged || ! settingsApplied)
        matrix.prepare (settings);

    // The modules keep the settings applied last, unless a modulation moved them during
    // the block: with no parameter, no tempo and no modulation changing, they are the
    // block's settings already.
    if (settingsApplied && ! settingsChanged && ! tempoChanged && ! matrix.anyActive())
        return;

    settingsApplied = true;

    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        for (int b = 0; b < 2; ++b)
            buffers[(size_t) b][c].applyBlockSettings (settings.whole (bufferSize (b)), settings.whole (bufferRepeats (b)), settings.real (bufferRatio (b)));
        for (int f = 0; f < 2; ++f)
            filters[(size_t) f][c].applyBlockSettings (settings.real (filterCutoff (f)), settings.normalised (filterResonance (f)));
        for (int n = 0; n < 2; ++n)
            quantisers[(size_t) n][c].setLevels (settings.whole (crusherBits (n)));
        for (int n = 0; n < 2; ++n)
            holds[(size_t) n][c].setRate (settings.whole (crusherRate (n)));
    }

    for (int n = 0; n < numLfos; ++n)
    {
        auto& lfo = lfos[(size_t) n];
        lfo.setWave (settings.whole (lfoWave (n)));

        if (settings.flag (lfoSync (n)))
        {
            lfo.setSyncedRate (tempo, settings.whole (lfoSyncedRate (n)));
        }
        else
        {
            float hz = settings.real (lfoRate (n));

            if (settings.flag (lfoRateMultiply (n)))
                hz *= 100.0f;

            lfo.setFrequency (hz);
        }

        lfo.updateIncrement();
    }

    output.setGainDb (settings.real (Global_Gain));
}

void ModuleBank::handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept
{
    if (lfoIndex < 0 || lfoIndex >= numLfos)
        return;

    auto& held = heldNotes[(size_t) lfoIndex];

    if (isNoteOn && velocity > 0)
    {
        if (noteNumber != held)
        {
            lfos[(size_t) lfoIndex].restart();
            held = noteNumber;
        }
    }
    else
    {
        held = -1;
    }
}

void ModuleBank::seedRandomTables (int64_t seed) noexcept
{
    for (int n = 0; n < numLfos; ++n)
        lfos[(size_t) n].fillRandomTable (seed + n + 1);
}
