#include "ModuleBank.h"
#include "../params/NoteLength.h"
#include "../params/PluginParameter.h"
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace ParamIndex;

namespace
{
/** The nearest whole number, halves away from zero, as std::llround gives it but without
    its library call: the lock rounds several positions every block. */
long long nearestWhole (double x) noexcept
{
    auto whole = (long long) x;
    const double rest = x - (double) whole;

    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;

    return whole;
}
} // namespace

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
    const auto sample = nearestWhole (songSample);

    for (int b = 0; b < 2; ++b)
    {
        // The grid of the span counted from song position 0; its points rounded to whole
        // samples.
        const double sliceMs = lockedSliceMs (b);
        const int repeats = std::max (1, settings.whole (bufferRepeats (b)));

        for (auto& channel : buffers[(size_t) b])
            channel.setLoopLengthMs ((float) sliceMs);

        const double slice = std::min ((double) buffers[(size_t) b][0].getCapacity(), std::max (1.0, sampleRate * sliceMs * 0.001));
        const double span = slice * (double) repeats;
        auto cycle = std::floor ((double) sample / span);

        // The span whose rounded start is at or before the sample, and whose end is after it.
        if (nearestWhole (cycle * span) > sample)
            cycle -= 1.0;
        else if (nearestWhole ((cycle + 1.0) * span) <= sample)
            cycle += 1.0;

        const auto spanStart = nearestWhole (cycle * span);
        const auto cycleLength = (int) (nearestWhole ((cycle + 1.0) * span) - spanStart);

        for (auto& channel : buffers[(size_t) b])
        {
            if (jumped)
                channel.clear();

            channel.followSong (sample - spanStart, cycleLength);
        }
    }

    for (int n = 0; n < numLfos; ++n)
        if (settings.flag (lfoSync (n)))
            lfos[(size_t) n].followSong (quarterNotes);
}

double ModuleBank::lockedSliceMs (int b) noexcept
{
    const int sizeMs = settings.whole (bufferSize (b));
    const float ratio = settings.real (bufferRatio (b));
    auto& snap = noteSnaps[(size_t) b];

    if (sizeMs == snap.sizeMs && std::memcmp (&ratio, &snap.ratio, sizeof ratio) == 0 && std::memcmp (&tempo, &snap.tempo, sizeof tempo) == 0)
        return snap.sliceMs;

    snap = { sizeMs, ratio, tempo, (double) sizeMs };

    // The caption's note menu sets 1 + 0.999 ms for a note of ms, of which the Buffer plays
    // whole milliseconds: a Size that the menu gives for a note at this tempo (and this
    // ratio) is taken as that note, to the fraction of a millisecond.
    for (int k = 3; k <= 15; k += 2)
    {
        const auto value = NoteLength::bufferSizeValue (tempo, k, ratio);

        if (value.has_value() && (int) params[bufferSize (b)].toReal (*value) == sizeMs)
        {
            double ms = 240000.0 / (double) tempo * std::pow (0.5, (double) (k - 3) / 2.0) * std::abs ((double) ratio);

            while (ms > 1000.0)
                ms *= 0.5;

            snap.sliceMs = ms;
            break;
        }
    }

    return snap.sliceMs;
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
