/*
 * Runs a Filter's per-channel states over a span of samples, either both channels at once in SIMD
 * lanes through LaneFilter or one channel at a time. Each path reads the Filter's modulated Morph,
 * cutoff and resonance from the stretch's routes. It writes its output into the Filter's source
 * line. A lane run calls beginLanes() to load the state, steps every sample, then calls endLanes()
 * to store the state back into the Filters, so nothing else may touch those Filters in between.
 */
#include "FilterRunner.h"
#include "ModuleBank.h"
#include "ChunkKernels.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

// Feeds channel c's cutoff and resonance at sample i into the filter; a setting that does not move
// passes false and 0.
void FilterRunner::modulate (int f, int c, int i) noexcept
{
    auto& filter = modules.filters[(size_t) f][(size_t) c];
    const int cutoffK = ModulationMatrix::filterCutoff (f);
    const int resonanceK = ModulationMatrix::filterResonance (f);

    const bool cutoffMoves = stretch.isActive (cutoffK);
    const bool resonanceMoves = stretch.isActive (resonanceK);

    if (cutoffMoves || resonanceMoves)
        filter.modulate (cutoffMoves, cutoffMoves ? stretch.route (cutoffK).at (c, i) : 0.0f, resonanceMoves, resonanceMoves ? stretch.route (resonanceK).at (c, i) : 0.0f);
}

void FilterRunner::runSampleBySample (int f, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const int morphK = ModulationMatrix::filterMorph (f);
    const bool morphMoves = stretch.isActive (morphK);
    const bool coefficientsMove = stretch.isActive (ModulationMatrix::filterCutoff (f)) || stretch.isActive (ModulationMatrix::filterResonance (f));
    const float level = modules.settings.normalised (filterInputLevel (f));
    // Morph is a local that is updated per sample when modulated, with route values given as
    // percents: 50 becomes 0.5.
    float morph = modules.settings.normalised (filterMorph (f));

    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& filter = modules.filters[(size_t) f][(size_t) c];
        float* out = lines.line (c, filterSource (f));

        // With no source the filter stands still and keeps its state; only its modulated
        // settings follow.
        if (stretch.filterFrozen (f))
        {
            for (int i = i0; i < i0 + num; ++i)
            {
                if (coefficientsMove)
                    modulate (f, c, i);

                out[i] = 0.0f;
            }

            continue;
        }

        const float* src = stretch.input (StretchPlanner::filterIn (f))[(size_t) c];

        for (int i = i0; i < i0 + num; ++i)
        {
            if (morphMoves)
                morph = stretch.route (morphK).at (c, i) * 0.01f;
            if (coefficientsMove)
                modulate (f, c, i);

            // The offset added here is taken off again once the output is formed, so the signal
            // itself is not shifted.
            filter.process (src[i] * level + offset);
            out[i] = finiteOrZero (filter.morphOutput (morph) - offset);
        }
    }
}

void FilterRunner::beginLanes (LaneFilter& lane, int f) noexcept
{
    lane.f = f;
    // load() pairs channels 0 and 1, which is why run() only takes this path with two channels in
    // use.
    lane.lanes.load (modules.filters[(size_t) f][0], modules.filters[(size_t) f][1]);
    lane.filters[0] = &modules.filters[(size_t) f][0];
    lane.filters[1] = &modules.filters[(size_t) f][1];
    lane.offset = modules.antiDenormal;
    lane.level = modules.settings.normalised (filterInputLevel (f));
    lane.baseMorph = modules.settings.normalised (filterMorph (f));
    lane.morphMoves = stretch.isActive (ModulationMatrix::filterMorph (f));
    lane.cutoffMoves = stretch.isActive (ModulationMatrix::filterCutoff (f));
    lane.resonanceMoves = stretch.isActive (ModulationMatrix::filterResonance (f));
    lane.coefficientsMove = lane.cutoffMoves || lane.resonanceMoves;
    lane.morph = stretch.route (ModulationMatrix::filterMorph (f));
    lane.cutoff = stretch.route (ModulationMatrix::filterCutoff (f));
    lane.resonance = stretch.route (ModulationMatrix::filterResonance (f));
    // With no ahead values, step() reads each setting from its route at its own sample until
    // fillAhead() sets them.
    lane.ahead = nullptr;

    for (int c = 0; c < numChannels; ++c)
    {
        lane.src[c] = stretch.input (StretchPlanner::filterIn (f))[(size_t) c];
        lane.out[c] = lines.line (c, filterSource (f));
    }
}

bool FilterRunner::modulatedBy (const LaneFilter& lane, int source) noexcept
{
    const float* const sourceLines[] = { lines.line (0, source), lines.line (1, source) };
    return lane.modulatedBy (sourceLines);
}

void FilterRunner::endLanes (LaneFilter& lane) noexcept
{
    lane.lanes.store();
}

template <int numFilters>
void FilterRunner::runInLanes (const int* which, int i0, int num) noexcept
{
    LaneFilter lanes[numFilters];
    bool settingsStill = true;

    for (int j = 0; j < numFilters; ++j)
    {
        beginLanes (lanes[j], which[j]);
        // One moving setting in any Filter sends all of them down the per-sample loop.
        settingsStill = settingsStill && ! lanes[j].morphMoves && ! lanes[j].coefficientsMove;
    }

    if (settingsStill)
    {
        LaneFilter::runStill<numFilters> (lanes, i0, num);
    }
    else
    {
        LaneFilter::Ahead ahead[numFilters];

        // A Filter modulated by one that runs before it in the same loop reads that one's
        // samples as they come.
        for (int j = 0; j < numFilters; ++j)
        {
            // Without such a dependence, the Filter's settings are read ahead for the whole run in
            // one pass.
            bool follows = false;

            for (int earlier = 0; earlier < j; ++earlier)
                follows = follows || modulatedBy (lanes[j], filterSource (lanes[earlier].f));

            if (! follows)
                lanes[j].fillAhead (ahead[j], i0, num);
        }

        // At each sample the Filters step in order of j, so a later one that reads an earlier
        // one's line finds its sample i already written.
        for (int i = i0; i < i0 + num; ++i)
            for (int j = 0; j < numFilters; ++j)
                lanes[j].step (i);
    }

    // This runs only after all steps: store() writes the lanes back into the Filters.
    for (int j = 0; j < numFilters; ++j)
        endLanes (lanes[j]);
}

void FilterRunner::run (int f, int i0, int num) noexcept
{
    // Loading and storing the lanes would cost more than one sample gains.
    if (lines.numUsed == 2 && num > 1 && ! stretch.filterFrozen (f))
        runInLanes<1> (&f, i0, num);
    else
        runSampleBySample (f, i0, num);
}

void FilterRunner::runBoth (int num) noexcept
{
    constexpr int both[] = { 0, 1 };
    runInLanes<2> (both, 0, num);
}
