/*
 * Runs the Filters over a chunk, either with both channels side by side in lanes or channel by
 * channel. run() uses lanes only when two channels are in use, more than one sample is asked for
 * and the Filter has a source; runBoth() puts both Filters in one loop. runInLanes() fills a
 * LaneRun per Filter with beginLanes(), then takes the fixed-settings path (runStill into
 * runFixed) when no Morph, cutoff or resonance moves. Otherwise it works modulated settings out
 * ahead where it can and steps every Filter sample by sample. endLanes() must follow either path
 * to write the lane state back into the module bank's filters.
 */
#include "Filter.h"
#include "ModuleBank.h"
#include <algorithm>

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

#if MORVANTA_SIMD_LANES
/** Channel::blend at a fixed Morph, worked out once: the blend is then
    first * a + second * b, where a and b are two of the four outputs. */
struct Filter::Lanes::Weights
{
    float first, second;
    int segment; // 0: low-pass to band-pass, 1: band-pass to high-pass, 2: high-pass to notch

    // Uses the same thresholds and weights as Channel::blend. For m = 0.1 it gives {0.7, 0.3,
    // segment 0}; for m = 0.5, t = (0.5 - 1/3) * 3 = 0.5, giving half band-pass and half high-pass
    // in segment 1.
    static Weights of (float m) noexcept
    {
        constexpr float oneThird = 1.0f / 3.0f;
        constexpr float twoThirds = 2.0f / 3.0f;

        if (m < oneThird)
            return { 1.0f - 3.0f * m, 3.0f * m, 0 };

        const float t = m < twoThirds ? (m - oneThird) * 3.0f : (m - twoThirds) * 3.0f;
        return { 1.0f - t, t, m < twoThirds ? 1 : 2 };
    }
};

/** One sample of runFixed(): both channels in, through the filter, blended and out. */
inline void Filter::Lanes::runFixedSample (State& s, const Weights& w, const Feed& feed, int i) noexcept
{
    using namespace Simd;

    // Single-precision lanes 0 and 1 are the two channels, as in the double lanes.
    const Float4 level = splat (feed.level), offset = splat (feed.offset);
    // Level and offset are applied in single precision before widening, as the scalar path
    // computes src * level + offset in float before Channel::process converts it.
    const Float4 in = pair (feed.in[0] + i, feed.in[1] + i);
    step (s, widen (in * level + offset));

    // The segment picks which two of the four outputs feed the blend; the weights were fixed once
    // in Weights::of.
    const Double2 a = w.segment == 0 ? s.lowpass : (w.segment == 1 ? s.bandpass : s.highpass);
    const Double2 b = w.segment == 0 ? s.bandpass : (w.segment == 1 ? s.highpass : s.notch);
    const Float4 blended = splat (w.first) * narrow (a) + splat (w.second) * narrow (b);
    const Float4 y = blended - offset;
    // y - y is zero only for finite y, so keepWhere zeroes a lane holding NaN or infinity, as the
    // scalar branch below does.
    const Float4 out = keepWhere (equal (y - y, zeros()), y);
    storeLane (feed.out[0] + i, out, 0);
    storeLane (feed.out[1] + i, out, 1);
}
#endif

template <int count>
inline void Filter::Lanes::runFixed (Lanes* const* filters, const Feed* feeds, int num) noexcept
{
#if MORVANTA_SIMD_LANES
    // The state is copied into locals so it can stay in registers for the whole run; the copy back
    // after the loop is what keeps the run's progress.
    State state[(size_t) count];
    Weights weights[(size_t) count];

    for (int j = 0; j < count; ++j)
    {
        state[j] = filters[j]->lanes;
        weights[j] = Weights::of (feeds[j].morph);
    }

    // Samples go in the outer loop and Filters in the inner one, so the independent recurrences of
    // different Filters can overlap.
    for (int i = 0; i < num; ++i)
    {
#pragma GCC unroll 4
        for (int j = 0; j < count; ++j)
            runFixedSample (state[j], weights[j], feeds[j], i);
    }

    for (int j = 0; j < count; ++j)
        filters[j]->lanes = state[j];
#else
    // Without SIMD lanes, Lanes::process runs the two channels' filters one after the other.
    for (int i = 0; i < num; ++i)
    {
        for (int j = 0; j < count; ++j)
        {
            const Feed& feed = feeds[j];
            filters[j]->process (feed.in[0][i] * feed.level + feed.offset, feed.in[1][i] * feed.level + feed.offset);

            for (int c = 0; c < 2; ++c)
            {
                const float y = filters[j]->morphOutput (c, feed.morph) - feed.offset;
                feed.out[c][i] = y - y == 0.0f ? y : 0.0f;
            }
        }
    }
#endif
}

template <int count>
inline void Filter::LaneRun::runStill (LaneRun* filtersInLanes, int i0, int num) noexcept
{
    Lanes* which[(size_t) count];
    Lanes::Feed feeds[(size_t) count];

    for (int j = 0; j < count; ++j)
    {
        const auto& lane = filtersInLanes[j];
        which[j] = &filtersInLanes[j].lanes;
        // Pointers are offset by i0 so runFixed indexes from 0. baseMorph is used because no
        // setting moves on this path.
        feeds[j] = { { lane.src[0] + i0, lane.src[1] + i0 }, { lane.out[0] + i0, lane.out[1] + i0 }, lane.level, lane.offset, lane.baseMorph };
    }

    Lanes::runFixed<count> (which, feeds, num);
}

// Fills only the rows of moving settings, for entries 0 to num - 1, so num must not exceed
// Ahead::maxSamples (64). step() never reads the other rows because it checks the same flags.
// ahead is set last, so step() switches from route.at to these values.
void Filter::LaneRun::fillAhead (Ahead& values, int i0, int num) noexcept
{
    const ModulationRoute* moving[] = { morphMoves ? &morph : nullptr, cutoffMoves ? &cutoff : nullptr, resonanceMoves ? &resonance : nullptr };

    for (int s = 0; s < 3; ++s)
    {
        if (moving[s] == nullptr)
            continue;

        moving[s]->values (0, i0, num, values.values[s][0]);

        // A route that reads the same line on both channels (an LFO's) gives them the same
        // values.
        if (moving[s]->line[1] == moving[s]->line[0])
            std::copy (values.values[s][0], values.values[s][0] + num, values.values[s][1]);
        else
            moving[s]->values (1, i0, num, values.values[s][1]);
    }

    ahead = &values;
    aheadFirst = i0;
}

// Compares route line pointers with the source's lines channel by channel; any match on any moving
// setting counts.
bool Filter::LaneRun::modulatedBy (const float* const* sourceLines) const noexcept
{
    const ModulationRoute* moving[] = { morphMoves ? &morph : nullptr, cutoffMoves ? &cutoff : nullptr, resonanceMoves ? &resonance : nullptr };

    for (const ModulationRoute* route : moving)
        if (route != nullptr)
            for (int c = 0; c < numChannels; ++c)
                if (route->line[(size_t) c] == sourceLines[c])
                    return true;

    return false;
}

// A setting that does not move passes 0, which Channel::modulate ignores because its flag is
// false.
void Filter::modulate (int f, int c, int i) noexcept
{
    auto& filter = modules.filters[(size_t) f][(size_t) c];
    const int cutoffK = ModulationMatrix::filterCutoff (f);
    const int resonanceK = ModulationMatrix::filterResonance (f);

    const bool cutoffMoves = stretch.isActive (cutoffK);
    const bool resonanceMoves = stretch.isActive (resonanceK);

    if (cutoffMoves || resonanceMoves)
        filter.modulate (cutoffMoves, cutoffMoves ? stretch.route (cutoffK).at (c, i) : 0.0f, resonanceMoves, resonanceMoves ? stretch.route (resonanceK).at (c, i) : 0.0f);
}

void Filter::runSampleBySample (int f, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const int morphK = ModulationMatrix::filterMorph (f);
    const bool morphMoves = stretch.isActive (morphK);
    const bool coefficientsMove = stretch.isActive (ModulationMatrix::filterCutoff (f)) || stretch.isActive (ModulationMatrix::filterResonance (f));
    const float level = modules.settings.normalised (filterInputLevel (f));
    // This is the base Morph. Once Morph moves, it is replaced each sample by the route's percent
    // times 0.01, so 50 becomes 0.5.
    float morph = modules.settings.normalised (filterMorph (f));

    // This loops over lines.numUsed channels, so it also serves a single channel.
    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& filter = modules.filters[(size_t) f][(size_t) c];
        float* out = lines.line (c, filterSource (f));

        // With no source the filter stands still and keeps its state; only its modulated
        // settings follow.
        if (stretch.filterFrozen (f))
        {
            // A frozen Filter writes silence but still applies modulations, so its coefficients
            // follow the routes while its audio state is kept.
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

            // The offset is added to the input and subtracted from the output, so it does not
            // appear in the line.
            filter.process (src[i] * level + offset);
            out[i] = finiteOrZero (filter.morphOutput (morph) - offset);
        }
    }
}

void Filter::beginLanes (LaneRun& lane, int f) noexcept
{
    lane.f = f;
    // The filter pointers must be set as well, because step() calls each channel's modulate() and
    // then reloads the coefficients.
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
    // With ahead null, step() reads each setting from its route at its own sample until
    // fillAhead() runs.
    lane.ahead = nullptr;

    for (int c = 0; c < numChannels; ++c)
    {
        lane.src[c] = stretch.input (StretchPlanner::filterIn (f))[(size_t) c];
        lane.out[c] = lines.line (c, filterSource (f));
    }
}

bool Filter::modulatedBy (const LaneRun& lane, int source) noexcept
{
    const float* const sourceLines[] = { lines.line (0, source), lines.line (1, source) };
    return lane.modulatedBy (sourceLines);
}

void Filter::endLanes (LaneRun& lane) noexcept
{
    lane.lanes.store();
}

template <int numFilters>
void Filter::runInLanes (const int* which, int i0, int num) noexcept
{
    // Four-sample-ahead arrays are not needed when settings stand still, so they are only declared
    // on the modulated path.
    LaneRun lanes[numFilters];
    bool settingsStill = true;

    for (int j = 0; j < numFilters; ++j)
    {
        beginLanes (lanes[j], which[j]);
        settingsStill = settingsStill && ! lanes[j].morphMoves && ! lanes[j].coefficientsMove;
    }

    if (settingsStill)
    {
        LaneRun::runStill<numFilters> (lanes, i0, num);
    }
    else
    {
        LaneRun::Ahead ahead[numFilters];

        // A Filter modulated by one that runs before it in the same loop reads that one's
        // samples as they come.
        for (int j = 0; j < numFilters; ++j)
        {
            // For example, if Filter 2's cutoff follows Filter 1's output line, those values are
            // not final until Filter 1 has stepped that same sample. Filter 2 then keeps ahead
            // null and reads its route sample by sample.
            bool follows = false;

            for (int earlier = 0; earlier < j; ++earlier)
                follows = follows || modulatedBy (lanes[j], filterSource (lanes[earlier].f));

            if (! follows)
                lanes[j].fillAhead (ahead[j], i0, num);
        }

        // Because samples are the outer loop, an earlier Filter's out[i] is written before a later
        // Filter reads it at the same i.
        for (int i = i0; i < i0 + num; ++i)
            for (int j = 0; j < numFilters; ++j)
                lanes[j].step (i);
    }

    // Without endLanes, the filters would keep the state they had before the run.
    for (int j = 0; j < numFilters; ++j)
        endLanes (lanes[j]);
}

// With one channel, a single sample or a frozen Filter, the channel-by-channel path runs instead.
void Filter::run (int f, int i0, int num) noexcept
{
    // Loading and storing the lanes would cost more than one sample gains.
    if (lines.numUsed == 2 && num > 1 && ! stretch.filterFrozen (f))
        runInLanes<1> (&f, i0, num);
    else
        runSampleBySample (f, i0, num);
}

void Filter::runBoth (int num) noexcept
{
    // runBoth always starts at sample 0, so num is bounded by chunkSize, which the header's
    // static_assert keeps within Ahead::maxSamples.
    constexpr int both[] = { 0, 1 };
    runInLanes<2> (both, 0, num);
}
