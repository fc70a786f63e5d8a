#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/** A wavetable LFO with six shapes, free or tempo-synced rates and MIDI restarts. One
    object serves both audio channels and advances once per sample. */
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
    void setSampleRate (double rate) noexcept { sampleRate = rate; }
    void updateIncrement() noexcept { increment = (float) tableSize / (float) sampleRate * frequency; }

    /** The value at the current phase, then one step on. */
    float step() noexcept
    {
        const int i = (int) phase;
        phase += increment;

        if (! (phase < (float) tableSize))
            wrapPhase();

        float out = 0.0f;

        if (wave == sampleAndHold)
        {
            if (i < lastIndex && ++holdIndex >= tableSize)
                holdIndex -= tableSize;

            out = tables[sampleAndHold][(size_t) holdIndex];
        }
        else if (wave >= 0 && wave < numWaves)
        {
            out = tables[(size_t) wave][(size_t) i];
        }

        lastIndex = i;
        return out;
    }

    void restart() noexcept;

    int getWave() const noexcept { return wave; }
    float getFrequency() const noexcept { return frequency; }
    float getIncrement() const noexcept { return increment; }
    float getPhase() const noexcept { return phase; }
    float tableValue (int waveIndex, int j) const noexcept { return tables[(size_t) waveIndex][(size_t) j]; }

private:
    void wrapPhase() noexcept;

    double sampleRate = 44100.0;
    float frequency = 1.0f;
    int wave = sine;
    float phase = 0.0f;
    float increment = 0.0f;
    int lastIndex = tableSize - 1;
    int holdIndex = 0;
    std::array<std::array<float, tableSize>, numWaves> tables {};
};
