#include "ModuleBank.h"
#include "../params/PluginParameter.h"
#include <cmath>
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
    samplesInLastBlock = samplesIntoBlock;
    samplesIntoBlock = 0;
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

void ModuleBank::lockToSong (double quarterNotes) noexcept
{
    const bool wasLocked = locked;
    const double expected = wasLocked ? lockedQuarterNotes + (double) samplesInLastBlock / samplesPerQuarterNote : 0.0;
    locked = false;

    if (! (tempo > 0.0f) || ! std::isfinite (tempo) || ! std::isfinite (quarterNotes))
        return;

    const double perQuarter = sampleRate * 60.0 / (double) tempo;
    const double songSample = quarterNotes * perQuarter;

    // Far beyond any song (about 6.6 million years at 44100 Hz).
    if (! (std::abs (songSample) < 9.0e15))
        return;

    // A host moves the position on by the samples it played, up to its rounding and a
    // tempo ramp within the block; anything more is a jump.
    constexpr double jumpTolerance = 2.0; // samples
    const bool jumped = ! wasLocked || ! (std::abs (quarterNotes - expected) * perQuarter <= jumpTolerance);

    locked = true;
    lockedQuarterNotes = quarterNotes;
    samplesPerQuarterNote = perQuarter;
    const auto sample = std::llround (songSample);

    for (auto& buffer : buffers)
    {
        for (auto& channel : buffer)
        {
            if (jumped)
                channel.clear();

            channel.followSong (sample);
        }
    }

    for (int n = 0; n < numLfos; ++n)
        if (settings.flag (lfoSync (n)))
            lfos[(size_t) n].followSong (quarterNotes);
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
            // Locked to the song, a synced LFO restarts where the song is: on its grid.
            auto& lfo = lfos[(size_t) lfoIndex];

            if (locked && settings.flag (lfoSync (lfoIndex)))
                lfo.followSong (lockedQuarterNotes + (double) samplesIntoBlock / samplesPerQuarterNote);
            else
                lfo.restart();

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
