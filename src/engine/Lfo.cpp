#include "Lfo.h"
#include "Lcg48.h"
#include <cmath>
#include <cstring>

Lfo::Lfo()
{
    const auto w = (float) (2.0 * 3.141592653589793238 / (double) tableSize);
    constexpr int half = tableSize / 2;

    for (int j = 0; j < tableSize; ++j)
    {
        const auto fj = (float) j;
        tables[sine][(size_t) j] = std::sin (fj * w);
        tables[square][(size_t) j] = j < half ? 1.0f : -1.0f;
        tables[sawUp][(size_t) j] = (fj / (float) tableSize) * 2.0f - 1.0f;
        tables[sawDown][(size_t) j] = (1.0f - fj / (float) tableSize) * 2.0f - 1.0f;
        tables[triangle][(size_t) j] = j < half ? (fj / (float) half) * 2.0f - 1.0f
                                                : (1.0f - fj / (float) half) * 2.0f + 1.0f;
    }

    fillRandomTable (Lcg48::seedFromClock (this));
}

void Lfo::fillRandomTable (int64_t seed) noexcept
{
    Lcg48 random (seed);

    for (auto& v : tables[sampleAndHold])
        v = random.nextFloat() * 2.0f - 1.0f;
}

void Lfo::setSyncedRate (float tempo, int k) noexcept
{
    if (k < 0 || k >= numSyncedRates)
        return;

    // The same tempo (bit for bit) and rate give the same frequency.
    if (k != syncedRate || std::memcmp (&tempo, &syncedTempo, sizeof tempo) != 0)
    {
        syncedHz = syncedFrequency (tempo, k);
        syncedTempo = tempo;
        syncedRate = k;
    }

    setFrequency (syncedHz);
}

float Lfo::syncedFrequency (float tempo, int k) noexcept
{
    const float bar = 60000.0f / tempo * 4.0f;
    float length;
    bool dotted = false;

    if (k <= 3)
    {
        length = bar * (float) (8 >> k); // 8, 4, 2, 1 bars
    }
    else
    {
        // From k = 4 on, pairs of a dotted and a plain value share one note length.
        const int halvings = (k - 2) / 2; // 4, 5 -> 1/2; 6, 7 -> 1/4; ...
        length = bar / (float) (1 << halvings);
        dotted = (k % 2) == 0;
    }

    return dotted ? (float) (0.75 * 1000.0 / (double) length) : 1000.0f / length;
}

float Lfo::wrapPhase (float phase) noexcept
{
    // For phases below two table lengths this subtraction is exact and equals the
    // remainder; beyond that (frequencies at or above the sample rate) the remainder is
    // needed to land inside the table.
    phase -= (float) tableSize;

    if (! (phase < (float) tableSize))
        phase = std::fmod (phase, (float) tableSize);

    if (! (phase >= 0.0f))
        phase = 0.0f; // an infinite increment leaves NaN

    return phase;
}

void Lfo::restart() noexcept
{
    phase = 0.0f;
    holdIndex = 0;
    lastIndex = tableSize - 1;
}
