#pragma once

#include "ModulationRoute.h"
#include "ModuleRunner.h"
#include <array>
#include <cstddef>
#include <cstdint>

/** A wavetable LFO with six shapes, free or tempo-synced rates and MIDI restarts. One
    object serves both audio channels and advances once per sample.

    Here is all of an LFO: its state and per-sample step, its runs over a block (run(),
    and side by side with the others), the step of a feedback cycle (Run) and the runs
    over a chunk (Runner), of which the engine chooses. The module bank keeps the four
    LFOs. */
class Lfo
{
public:
    static constexpr int tableSize = 1024;
    static constexpr int numWaves = 6;
    static constexpr int numSyncedRates = 18;

    enum Wave
    {
        sine = 0,
        square,
        sawUp,
        sawDown,
        triangle,
        sampleAndHold
    };

    /** Fills the tables; the random table is seeded from the clock. */
    Lfo();

    /** Refills the random table from a generator seeded with this seed. */
    void fillRandomTable (int64_t seed) noexcept;

    /** Waves outside 0 to 5 are ignored. */
    void setWave (int newWave) noexcept
    {
        if (newWave >= 0 && newWave < numWaves)
            wave = newWave;
    }

    /** Negative frequencies (and NaN) become 0. */
    void setFrequency (float hz) noexcept { frequency = hz >= 0.0f ? hz : 0.0f; }
    /** The frequency of synced rate k (0 to 17) at this tempo; other k are ignored. */
    void setSyncedRate (float tempo, int k) noexcept;
    void setSampleRate (double rate) noexcept
    {
        sampleRate = rate;
        stepsPerHz = (float) tableSize / (float) rate;
    }
    /** increment = tableSize / sampleRate * frequency, with the quotient taken once per
        sample rate: a division per sample is what a modulated rate would cost most. */
    void updateIncrement() noexcept { increment = stepsPerHz * frequency; }

    /** The value at the current phase, then one step on. */
    float step() noexcept
    {
        Cursor cursor = begin();
        const float out = stepWith (cursor);
        end (cursor);
        return out;
    }

    /** num steps in a row, the values into out; the same as calling step() num times. */
    void run (float* out, int num) noexcept
    {
        // The moving state is kept in locals, where stores to out cannot touch it.
        Cursor cursor = begin();

        for (int i = 0; i < num; ++i)
            out[i] = stepWith (cursor);

        end (cursor);
    }

    void restart() noexcept;

    /** Beat lock: a synced LFO takes the phase it has at this song position (in quarter
        notes from the song's start, may be negative) when it has run at its synced rate
        since the song began, each cycle starting on the rate's own note grid. A
        sample-and-hold wave takes the value of that cycle (cycle n holds entry n modulo
        the table). An LFO that has never been given a synced rate, or a position that is
        not a finite number, is left as it is. */
    void followSong (double quarterNotes) noexcept;
    /** A synced rate's period in quarter notes (a dotted value's is 4/3 of its plain
        note's, as its frequency is 0.75 times); 0 for k outside 0 to 17. */
    static double syncedPeriodInQuarterNotes (int k) noexcept;

    int getWave() const noexcept { return wave; }
    float getFrequency() const noexcept { return frequency; }
    float getIncrement() const noexcept { return increment; }
    float getPhase() const noexcept { return phase; }
    int getHoldIndex() const noexcept { return holdIndex; }
    float tableValue (int waveIndex, int j) const noexcept { return tables[(size_t) waveIndex][(size_t) j]; }

    /** Several LFOs num steps each, side by side so that their phase chains overlap; the
        same as running each on its own. */
    template <size_t count>
    static void runSideBySide (Lfo* const* lfos, float* const* outs, int num) noexcept
    {
        Cursor cursors[count];

        for (size_t n = 0; n < count; ++n)
            cursors[n] = lfos[n]->begin();

        for (int i = 0; i < num; ++i)
            for (size_t n = 0; n < count; ++n)
                outs[n][i] = lfos[n]->stepWith (cursors[n]);

        for (size_t n = 0; n < count; ++n)
            lfos[n]->end (cursors[n]);
    }

    /** Up to four LFOs num steps each, side by side, for a stretch in which nothing reads
        their values but the last: every LFO's state (phase, hold and last index) ends as
        runSideBySide() leaves it, and outs[n][num - 1] gets the last value; the rest of
        outs stays untouched. */
    static void advanceSideBySide (Lfo* const* lfos, float* const* outs, int count, int num) noexcept;

    /** An LFO over a run of samples, with what its modulated wave and rate need. Runner::sampleRun()
        fills it in once per run, so that a step does not look its settings up again. */
    struct Run
    {
        Lfo* lfo = nullptr;
        float* out = nullptr;
        ModulationRoute wave, rate;
        bool waveMoves = false, rateMoves = false, sync = false, multiply = false;
        float tempo = 0.0f;

        /** Sample i: the modulated settings, then one step. Inline: the engine's loops call it
            for every sample. */
        void step (int i) noexcept
        {
            if (waveMoves)
                lfo->setWave ((int) wave.at (0, i));

            if (rateMoves)
            {
                if (sync)
                {
                    lfo->setSyncedRate (tempo, (int) rate.at (0, i));
                }
                else
                {
                    float hz = rate.at (0, i);

                    if (multiply)
                        hz *= 100.0f;

                    lfo->setFrequency (hz);
                }

                lfo->updateIncrement();
            }

            out[i] = lfo->step();
        }
    };

    /** Runs the LFOs into their lines (channel 0 only: an LFO is shared by both channels). */
    class Runner : public ModuleRunner
    {
    public:
        using ModuleRunner::ModuleRunner;

        static constexpr int numLfos = 4;

        /** LFO n over samples i0 to i0 + num; one that nothing reads in this stretch only
            moves on and writes its last sample. */
        void run (int n, int i0, int num) noexcept;
        /** The four LFOs over the chunk's first num samples, side by side: only when none of
            them is modulated and none reads a later step. Those that nothing reads only move
            on and write their last sample. */
        void runSideBySide (int num) noexcept;
        /** LFO n over a run of samples, with its settings of this stretch, for a loop that
            steps it sample by sample. */
        Run sampleRun (int n) noexcept;
    };

private:
    /** The moving state and what a run of steps reads, in locals: the wave's table (null
        for sample-and-hold, which walks its own index) and the increment. */
    struct Cursor
    {
        float phase;
        int lastIndex, holdIndex;
        const float* table;
        float increment;
    };

    Cursor begin() const noexcept
    {
        // setWave() keeps the wave within the tables.
        const float* table = wave == sampleAndHold ? nullptr : tables[(size_t) wave].data();
        return { phase, lastIndex, holdIndex, table, increment };
    }

    void end (const Cursor& cursor) noexcept
    {
        phase = cursor.phase;
        lastIndex = cursor.lastIndex;
        holdIndex = cursor.holdIndex;
    }

    float stepWith (Cursor& cursor) const noexcept
    {
        const int i = (int) cursor.phase;
        cursor.phase += cursor.increment;

        if (! (cursor.phase < (float) tableSize))
            cursor.phase = wrapPhase (cursor.phase);

        float out;

        if (cursor.table == nullptr)
        {
            if (i < cursor.lastIndex && ++cursor.holdIndex >= tableSize)
                cursor.holdIndex -= tableSize;

            out = tables[sampleAndHold][(size_t) cursor.holdIndex];
        }
        else
        {
            out = cursor.table[i];
        }

        cursor.lastIndex = i;
        return out;
    }

    static float wrapPhase (float phase) noexcept;
    static float syncedFrequency (float tempo, int k) noexcept;

    double sampleRate = 44100.0;
    float stepsPerHz = (float) tableSize / 44100.0f;
    float frequency = 1.0f;
    int wave = sine;
    float phase = 0.0f;
    float increment = 0.0f;
    int lastIndex = tableSize - 1;
    int holdIndex = 0;
    // The last synced rate worked out: a modulated synced rate mostly repeats it.
    float syncedTempo = 0.0f, syncedHz = 0.0f;
    int syncedRate = -1;
    std::array<std::array<float, tableSize>, numWaves> tables {};
};
