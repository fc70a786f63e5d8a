#include "Lfo.h"
#include "Lcg48.h"
#include "ModuleBank.h"
#include "SimdLanes.h"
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

double Lfo::syncedPeriodInQuarterNotes (int k) noexcept
{
    if (k < 0 || k >= numSyncedRates)
        return 0.0;

    if (k <= 3)
        return 4.0 * (double) (8 >> k); // 8, 4, 2, 1 bars of four quarter notes

    const double plain = 4.0 / (double) (1 << ((k - 2) / 2)); // as syncedFrequency()
    return k % 2 == 0 ? plain * 4.0 / 3.0 : plain;
}

void Lfo::followSong (double quarterNotes) noexcept
{
    const double period = syncedPeriodInQuarterNotes (syncedRate);

    if (period <= 0.0 || ! std::isfinite (quarterNotes))
        return;

    const double cycles = quarterNotes / period;
    double cycle = std::floor (cycles);
    auto at = (float) ((cycles - cycle) * (double) tableSize);

    // A position a hair before a cycle's end rounds up to its end: the next cycle's start.
    if (! (at < (float) tableSize))
    {
        at = 0.0f;
        cycle += 1.0;
    }

    phase = at;
    double hold = std::fmod (cycle, (double) tableSize);

    if (hold < 0.0)
        hold += (double) tableSize;

    holdIndex = (int) hold;
    // The first step then reads the same index and so keeps the cycle's value.
    lastIndex = (int) at;
}

void Lfo::advanceSideBySide (Lfo* const* lfos, float* const* outs, int count, int num) noexcept
{
    constexpr int maxCount = 4;

    if (num <= 0 || count <= 0 || count > maxCount)
        return;

    // Lanes past count stay at phase 0 with no increment: they never wrap.
    alignas (16) float phases[maxCount] {}, increments[maxCount] {}, before[maxCount] {};
    int holds[maxCount] {};
    bool holding[maxCount] {};
    const auto nextHold = [] (int h)
    { return h + 1 >= tableSize ? h + 1 - tableSize : h + 1; };

    for (int n = 0; n < count; ++n)
    {
        const Lfo& lfo = *lfos[n];
        phases[n] = lfo.phase;
        increments[n] = lfo.increment;
        holds[n] = lfo.holdIndex;
        holding[n] = lfo.wave == sampleAndHold;

        // The first step's index against the last index of the run before.
        if (holding[n] && (int) lfo.phase < lfo.lastIndex)
            holds[n] = nextHold (holds[n]);
    }

    // The increment is never negative, so a step's index is below the one before only
    // after a wrap: a sample-and-hold wave moves on only in the step after one. Step j
    // wrapped lane n; before[n] holds the phase step j started from.
    const auto wrap = [&] (int n, int j)
    {
        phases[n] = wrapPhase (phases[n]);

        if (holding[n] && j + 1 < num && (int) phases[n] < (int) before[n])
            holds[n] = nextHold (holds[n]);
    };

#if MORVANTA_SIMD_LANES
    // One addition per step for all four, as exact as four scalar ones.
    auto phase = Simd::load (phases), previous = phase;
    const auto increment = Simd::load (increments), end = Simd::splat ((float) tableSize);

    for (int j = 0; j < num; ++j)
    {
        // Four steps at once when none of them wraps: a phase only grows between wraps,
        // so the fourth tells.
        if (j + 4 <= num)
        {
            const auto afterOne = phase + increment;
            const auto afterTwo = afterOne + increment;
            const auto afterThree = afterTwo + increment;
            const auto afterFour = afterThree + increment;

            if (Simd::laneBits (Simd::notLess (afterFour, end)) == 0)
            {
                previous = afterThree;
                phase = afterFour;
                j += 3;
                continue;
            }
        }

        previous = phase;
        phase = phase + increment;
        const int wrapped = Simd::laneBits (Simd::notLess (phase, end));

        if (wrapped != 0)
        {
            Simd::store (phases, phase);
            Simd::store (before, previous);

            for (int n = 0; n < count; ++n)
                if ((wrapped & (1 << n)) != 0)
                    wrap (n, j);

            phase = Simd::load (phases);
        }
    }

    Simd::store (phases, phase);
    Simd::store (before, previous);
#else
    for (int n = 0; n < count; ++n)
    {
        for (int j = 0; j < num; ++j)
        {
            before[n] = phases[n];
            phases[n] += increments[n];

            if (! (phases[n] < (float) tableSize))
                wrap (n, j);
        }
    }
#endif

    for (int n = 0; n < count; ++n)
    {
        Lfo& lfo = *lfos[n];
        lfo.phase = phases[n];
        lfo.lastIndex = (int) before[n];
        lfo.holdIndex = holds[n];
        outs[n][num - 1] = holding[n] ? lfo.tables[sampleAndHold][(size_t) lfo.holdIndex] : lfo.tables[(size_t) lfo.wave][(size_t) lfo.lastIndex];
    }
}

// The LFOs over a chunk.

static_assert (Lfo::Runner::numLfos == ModuleBank::numLfos, "the runner runs every LFO of the bank");

using namespace ParamIndex;

Lfo::Run Lfo::Runner::sampleRun (int n) noexcept
{
    Run run;
    run.lfo = &modules.lfos[(size_t) n];
    run.out = lines.line (0, lfoSource (n));
    run.waveMoves = stretch.isActive (ModulationMatrix::lfoWave (n));
    run.rateMoves = stretch.isActive (ModulationMatrix::lfoRate (n));
    run.wave = stretch.route (ModulationMatrix::lfoWave (n));
    run.rate = stretch.route (ModulationMatrix::lfoRate (n));
    run.sync = modules.settings.flag (lfoSync (n));
    run.multiply = modules.settings.flag (lfoRateMultiply (n));
    run.tempo = modules.tempo;
    return run;
}

void Lfo::Runner::run (int n, int i0, int num) noexcept
{
    if (! stretch.isActive (ModulationMatrix::lfoWave (n)) && ! stretch.isActive (ModulationMatrix::lfoRate (n)))
    {
        Lfo* lfo = &modules.lfos[(size_t) n];
        float* out = lines.line (0, lfoSource (n)) + i0;

        if (stretch.isHeard (lfoSource (n)))
            lfo->run (out, num);
        else
            Lfo::advanceSideBySide (&lfo, &out, 1, num);

        return;
    }

    Run stepping = sampleRun (n);

    for (int i = i0; i < i0 + num; ++i)
        stepping.step (i);
}

void Lfo::Runner::runSideBySide (int num) noexcept
{
    // An LFO nothing reads in this stretch only moves on; the others run their waves.
    Lfo* heard[numLfos];
    Lfo* unheard[numLfos];
    float* heardOuts[numLfos];
    float* unheardOuts[numLfos];
    int numHeard = 0, numUnheard = 0;

    for (int n = 0; n < numLfos; ++n)
    {
        float* out = lines.line (0, lfoSource (n));

        if (stretch.isHeard (lfoSource (n)))
        {
            heard[numHeard] = &modules.lfos[(size_t) n];
            heardOuts[numHeard++] = out;
        }
        else
        {
            unheard[numUnheard] = &modules.lfos[(size_t) n];
            unheardOuts[numUnheard++] = out;
        }
    }

    switch (numHeard)
    {
        case 1:
            Lfo::runSideBySide<1> (heard, heardOuts, num);
            break;
        case 2:
            Lfo::runSideBySide<2> (heard, heardOuts, num);
            break;
        case 3:
            Lfo::runSideBySide<3> (heard, heardOuts, num);
            break;
        case numLfos:
            Lfo::runSideBySide<numLfos> (heard, heardOuts, num);
            break;
        default:
            break;
    }

    Lfo::advanceSideBySide (unheard, unheardOuts, numUnheard, num);
}
