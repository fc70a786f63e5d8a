#pragma once

#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "MorphFilter.h"
#include "SignalSlots.h"
#include "StereoFilterLanes.h"

/** A Filter running on both channels at once over a run of samples, with what its
    samples need: its sources and output lines, its input level and anti-denormal
    offset, and the routes of its modulated Morph, cutoff and resonance. FilterRunner fills
    it in at the start of the run and stores the lanes back at the end. */
struct LaneFilter
{
    static constexpr int numChannels = SignalSlots::numChannels;

    /** The modulated Morph, cutoff and resonance of a run's samples, worked out ahead four
        at a time (where everything they read is already final). */
    struct Ahead
    {
        static constexpr int maxSamples = 64;

        enum
        {
            morph,
            cutoff,
            resonance
        };
        float values[3][numChannels][maxSamples];
    };

    StereoFilterLanes lanes;
    MorphFilter* filters[numChannels] {}; // the channels' filters, which the lanes hold
    int f = 0;
    const float* src[numChannels] {};
    float* out[numChannels] {};
    ModulationRoute morph, cutoff, resonance;
    float offset = 0.0f, level = 0.0f, baseMorph = 0.0f;
    bool morphMoves = false, cutoffMoves = false, resonanceMoves = false, coefficientsMove = false;
    const Ahead* ahead = nullptr; // null: each value at its sample
    int aheadFirst = 0; // the sample of the values' entry 0

    /** Setting s (an Ahead index, with its route) of channel c at sample i. */
    float setting (int s, const ModulationRoute& route, int c, int i) const noexcept
    {
        return ahead != nullptr ? ahead->values[s][c][i - aheadFirst] : route.at (c, i);
    }

    /** Works the moving settings of samples i0 to i0 + num out into values. */
    void fillAhead (Ahead& values, int i0, int num) noexcept;

    /** True when a moving setting follows the source whose lines (one per channel) these are. */
    bool modulatedBy (const float* const* sourceLines) const noexcept;

    /** Sample i: the modulated settings, then one step of both channels. Inline: the
        engine's loops call it for every sample. */
    void step (int i) noexcept
    {
        float morphs[numChannels] = { baseMorph, baseMorph };

        if (morphMoves)
            for (int c = 0; c < numChannels; ++c)
                morphs[c] = setting (Ahead::morph, morph, c, i) * 0.01f;

        if (coefficientsMove)
        {
            bool changed = false;

            for (int c = 0; c < numChannels; ++c)
            {
                const float hz = cutoffMoves ? setting (Ahead::cutoff, cutoff, c, i) : 0.0f;
                const float percent = resonanceMoves ? setting (Ahead::resonance, resonance, c, i) : 0.0f;
                changed = filters[c]->modulate (cutoffMoves, hz, resonanceMoves, percent) || changed;
            }

            // Unchanged coefficients are those the lanes already hold.
            if (changed)
                lanes.loadCoefficients();
        }

        const float left = src[0][i] * level + offset;
        const float right = src[1][i] * level + offset;
        lanes.process (left, right);
        out[0][i] = ChunkKernels::finiteOrZero (lanes.morphOutput (0, morphs[0]) - offset);
        out[1][i] = ChunkKernels::finiteOrZero (lanes.morphOutput (1, morphs[1]) - offset);
    }

    /** count Filters in lanes whose Morph, cutoff and resonance stand still for the run. */
    template <int count>
    static void runStill (LaneFilter* filtersInLanes, int i0, int num) noexcept
    {
        StereoFilterLanes* which[(size_t) count];
        StereoFilterLanes::Feed feeds[(size_t) count];

        for (int j = 0; j < count; ++j)
        {
            const auto& lane = filtersInLanes[j];
            which[j] = &filtersInLanes[j].lanes;
            feeds[j] = { { lane.src[0] + i0, lane.src[1] + i0 }, { lane.out[0] + i0, lane.out[1] + i0 }, lane.level, lane.offset, lane.baseMorph };
        }

        StereoFilterLanes::runFixed<count> (which, feeds, num);
    }
};
