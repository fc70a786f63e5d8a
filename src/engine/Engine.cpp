#include "Engine.h"
#include "../params/PluginParameter.h"
#include "ChunkKernels.h"
#include <algorithm>
#include <cmath>

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

Engine::Engine (const PluginParameter* parameters)
    : modules (parameters)
{
}

void Engine::process (float* const* channels, int numHostChannels, int start, int num) noexcept
{
    lines.numUsed = numHostChannels < numChannels ? numHostChannels : numChannels;

    if (lines.numUsed <= 0 || num <= 0)
        return;

    planner.planStretch (modules);

    for (int done = 0; done < num; done += chunkSize)
        runChunk (channels, start + done, num - done < chunkSize ? num - done : chunkSize);
}

void Engine::runChunk (float* const* channels, int position, int num) noexcept
{
    lines.host = channels;
    lines.hostPosition = position;

    for (int c = 0; c < lines.numUsed; ++c)
    {
        for (int s = Src_Input; s < numSources; ++s)
            lines.line (c, s)[-1] = modules.slots.read (s, c);

        // A non-finite input sample counts as silence.
        ChunkKernels::copyFinite (channels[c] + position, lines.line (c, Src_Input), num);
    }

    for (int g = 0; g < planner.getPlan().getNumGroups(); ++g)
    {
        const auto& group = planner.getPlan().getGroup (g);

        if (group.first == RoutingPlan::lfo1 && ! group.perSample && lfosRunAlone())
        {
            float* const outs[] = { lines.line (0, Src_Lfo1), lines.line (0, Src_Lfo2), lines.line (0, Src_Lfo3), lines.line (0, Src_Lfo4) };
            Lfo::runSideBySide<(size_t) numLfos> (modules.lfos.data(), outs, num);
            g += numLfos - 1;
        }
        else if (group.perSample)
        {
            runSampleBySample (group, num);
        }
        else if (group.first == RoutingPlan::filter1 && lines.numUsed == 2 && ! planner.filterFrozen (0) && g + 1 < planner.getPlan().getNumGroups()
                 && ! planner.getPlan().getGroup (g + 1).perSample && ! planner.filterFrozen (1))
        {
            // Both Filters in one loop, four recurrences side by side. Filter 1 runs first in
            // every sample, so a Filter 2 that hears it still gets its current sample.
            constexpr int both[] = { 0, 1 };
            runFiltersInLanes<2> (both, 0, num);
            ++g;
        }
        else
        {
            runStep (group.first, 0, num);
        }
    }

    for (int c = 0; c < lines.numUsed; ++c)
        for (int s = Src_Input; s < numSources; ++s)
            if (! isLfoSource (s))
                modules.slots.write ((Source) s, c, lines.line (c, s)[num - 1]);

    for (int n = 0; n < numLfos; ++n)
        modules.slots.writeShared (lfoSource (n), lines.line (0, lfoSource (n))[num - 1]);
}

bool Engine::lfosRunAlone() const noexcept
{
    for (int g = 0; g < numLfos; ++g)
        if (planner.getPlan().getGroup (g).perSample)
            return false;

    for (int n = 0; n < numLfos; ++n)
        if (planner.isActive (ModulationMatrix::lfoWave (n)) || planner.isActive (ModulationMatrix::lfoRate (n)))
            return false;

    return true;
}

void Engine::runStep (int step, int i0, int num) noexcept
{
    switch (step)
    {
        case RoutingPlan::lfo1:
        case RoutingPlan::lfo2:
        case RoutingPlan::lfo3:
        case RoutingPlan::lfo4:
            runLfo (step - RoutingPlan::lfo1, i0, num);
            break;
        case RoutingPlan::buffer1:
        case RoutingPlan::buffer2:
            runBuffer (step - RoutingPlan::buffer1, i0, num);
            break;
        case RoutingPlan::filter1:
        case RoutingPlan::filter2:
        {
            const int f = step - RoutingPlan::filter1;

            // Loading and storing the lanes would cost more than one sample gains.
            if (lines.numUsed == 2 && num > 1 && ! planner.filterFrozen (f))
                runFiltersInLanes<1> (&f, i0, num);
            else
                runFilter (f, i0, num);

            break;
        }
        case RoutingPlan::crusher1:
        case RoutingPlan::crusher2:
            runCrusher (step - RoutingPlan::crusher1, i0, num);
            break;
        case RoutingPlan::mixer1:
        case RoutingPlan::mixer2:
        case RoutingPlan::mixer3:
        case RoutingPlan::mixer4:
            runMixer (step - RoutingPlan::mixer1, i0, num);
            break;
        case RoutingPlan::multiplier1:
        case RoutingPlan::multiplier2:
            runMultiplier (step - RoutingPlan::multiplier1, i0, num);
            break;
        case RoutingPlan::outputStage:
            runOutput (i0, num);
            break;
        default:
            break;
    }
}

LfoRun Engine::lfoRun (int n) noexcept
{
    LfoRun run;
    run.lfo = &modules.lfos[(size_t) n];
    run.out = lines.line (0, lfoSource (n));
    run.waveMoves = planner.isActive (ModulationMatrix::lfoWave (n));
    run.rateMoves = planner.isActive (ModulationMatrix::lfoRate (n));
    run.wave = planner.route (ModulationMatrix::lfoWave (n));
    run.rate = planner.route (ModulationMatrix::lfoRate (n));
    run.sync = modules.settings.flag (lfoSync (n));
    run.multiply = modules.settings.flag (lfoRateMultiply (n));
    run.tempo = modules.tempo;
    return run;
}

void Engine::runLfo (int n, int i0, int num) noexcept
{
    if (! planner.isActive (ModulationMatrix::lfoWave (n)) && ! planner.isActive (ModulationMatrix::lfoRate (n)))
    {
        modules.lfos[(size_t) n].run (lines.line (0, lfoSource (n)) + i0, num);
        return;
    }

    LfoRun run = lfoRun (n);

    for (int i = i0; i < i0 + num; ++i)
        run.step (i);
}

void Engine::runBuffer (int b, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const float level = modules.settings.normalised (bufferInputLevel (b));
    const int sizeK = ModulationMatrix::bufferSize (b);
    const int repeatsK = ModulationMatrix::bufferRepeats (b);
    const int ratioK = ModulationMatrix::bufferRatio (b);
    const bool sizeMoves = planner.isActive (sizeK), repeatsMove = planner.isActive (repeatsK), ratioMoves = planner.isActive (ratioK);
    const bool anyMoves = sizeMoves || repeatsMove || ratioMoves;
    const Route size = planner.route (sizeK), repeats = planner.route (repeatsK), ratio = planner.route (ratioK);

    if (! anyMoves)
    {
        runStillBuffer (b, i0, num);
        return;
    }

    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& buffer = modules.buffers[(size_t) b][(size_t) c];
        const float* src = planner.input (StretchPlanner::bufferIn (b))[(size_t) c];
        float* out = lines.line (c, bufferSource (b));
        // The modulated settings of the run, worked out ahead four at a time.
        float sizeAhead[chunkSize], repeatsAhead[chunkSize], ratioAhead[chunkSize];

        if (sizeMoves)
            size.values (c, i0, num, sizeAhead);
        if (repeatsMove)
            repeats.values (c, i0, num, repeatsAhead);
        if (ratioMoves)
            ratio.values (c, i0, num, ratioAhead);

        for (int i = i0; i < i0 + num; ++i)
        {
            if (sizeMoves)
                buffer.setLoopLengthMs (sizeAhead[i - i0]);
            if (repeatsMove)
                buffer.setRepeats ((int) repeatsAhead[i - i0]);
            if (ratioMoves)
                buffer.setRatio (ratioAhead[i - i0]);

            out[i] = finiteOrZero (buffer.process (src[i] * level + offset) - offset);
        }
    }
}

void Engine::runStillBuffer (int b, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const float level = modules.settings.normalised (bufferInputLevel (b));
    float scaled[numChannels][chunkSize];
    float* out[numChannels] {};

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* src = planner.input (StretchPlanner::bufferIn (b))[(size_t) c] + i0;
        out[c] = lines.line (c, bufferSource (b)) + i0;

        for (int i = 0; i < num; ++i)
            scaled[c][i] = src[i] * level + offset;
    }

    if (lines.numUsed == 2)
        LoopBuffer::processPair (modules.buffers[(size_t) b][0], modules.buffers[(size_t) b][1], scaled[0], scaled[1], out[0], out[1], num);
    else
        modules.buffers[(size_t) b][0].process (scaled[0], out[0], num);

    for (int c = 0; c < lines.numUsed; ++c)
        for (int i = 0; i < num; ++i)
            out[c][i] = finiteOrZero (out[c][i] - offset);
}

void Engine::modulateFilter (int f, int c, int i) noexcept
{
    auto& filter = modules.filters[(size_t) f][(size_t) c];
    const int cutoffK = ModulationMatrix::filterCutoff (f);
    const int resonanceK = ModulationMatrix::filterResonance (f);

    const bool cutoffMoves = planner.isActive (cutoffK);
    const bool resonanceMoves = planner.isActive (resonanceK);

    if (cutoffMoves || resonanceMoves)
        filter.modulate (cutoffMoves, cutoffMoves ? planner.route (cutoffK).at (c, i) : 0.0f, resonanceMoves, resonanceMoves ? planner.route (resonanceK).at (c, i) : 0.0f);
}

void Engine::runFilter (int f, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const int morphK = ModulationMatrix::filterMorph (f);
    const bool morphMoves = planner.isActive (morphK);
    const bool coefficientsMove = planner.isActive (ModulationMatrix::filterCutoff (f)) || planner.isActive (ModulationMatrix::filterResonance (f));
    const float level = modules.settings.normalised (filterInputLevel (f));
    float morph = modules.settings.normalised (filterMorph (f));

    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& filter = modules.filters[(size_t) f][(size_t) c];
        float* out = lines.line (c, filterSource (f));

        // With no source the filter stands still and keeps its state; only its modulated
        // settings follow.
        if (planner.filterFrozen (f))
        {
            for (int i = i0; i < i0 + num; ++i)
            {
                if (coefficientsMove)
                    modulateFilter (f, c, i);

                out[i] = 0.0f;
            }

            continue;
        }

        const float* src = planner.input (StretchPlanner::filterIn (f))[(size_t) c];

        for (int i = i0; i < i0 + num; ++i)
        {
            if (morphMoves)
                morph = planner.route (morphK).at (c, i) * 0.01f;
            if (coefficientsMove)
                modulateFilter (f, c, i);

            filter.process (src[i] * level + offset);
            out[i] = finiteOrZero (filter.morphOutput (morph) - offset);
        }
    }
}

void Engine::beginLanes (LaneFilter& lane, int f) noexcept
{
    lane.f = f;
    lane.lanes.load (modules.filters[(size_t) f][0], modules.filters[(size_t) f][1]);
    lane.filters[0] = &modules.filters[(size_t) f][0];
    lane.filters[1] = &modules.filters[(size_t) f][1];
    lane.offset = modules.antiDenormal;
    lane.level = modules.settings.normalised (filterInputLevel (f));
    lane.baseMorph = modules.settings.normalised (filterMorph (f));
    lane.morphMoves = planner.isActive (ModulationMatrix::filterMorph (f));
    lane.cutoffMoves = planner.isActive (ModulationMatrix::filterCutoff (f));
    lane.resonanceMoves = planner.isActive (ModulationMatrix::filterResonance (f));
    lane.coefficientsMove = lane.cutoffMoves || lane.resonanceMoves;
    lane.morph = planner.route (ModulationMatrix::filterMorph (f));
    lane.cutoff = planner.route (ModulationMatrix::filterCutoff (f));
    lane.resonance = planner.route (ModulationMatrix::filterResonance (f));
    lane.ahead = nullptr;

    for (int c = 0; c < numChannels; ++c)
    {
        lane.src[c] = planner.input (StretchPlanner::filterIn (f))[(size_t) c];
        lane.out[c] = lines.line (c, filterSource (f));
    }
}

bool Engine::modulatedBy (const LaneFilter& lane, int source) noexcept
{
    const float* const sourceLines[] = { lines.line (0, source), lines.line (1, source) };
    return lane.modulatedBy (sourceLines);
}

void Engine::endLanes (LaneFilter& lane) noexcept
{
    lane.lanes.store();
}

template <int numFilters>
void Engine::runFiltersInLanes (const int* which, int i0, int num) noexcept
{
    LaneFilter lanes[numFilters];
    bool settingsStill = true;

    for (int j = 0; j < numFilters; ++j)
    {
        beginLanes (lanes[j], which[j]);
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
            bool follows = false;

            for (int earlier = 0; earlier < j; ++earlier)
                follows = follows || modulatedBy (lanes[j], filterSource (lanes[earlier].f));

            if (! follows)
                lanes[j].fillAhead (ahead[j], i0, num);
        }

        for (int i = i0; i < i0 + num; ++i)
            for (int j = 0; j < numFilters; ++j)
                lanes[j].step (i);
    }

    for (int j = 0; j < numFilters; ++j)
        endLanes (lanes[j]);
}

void Engine::runSampleBySample (const RoutingPlan::Group& group, int num) noexcept
{
    // The Filters of the group keep their state in lanes for the whole chunk: loading and
    // storing them for every sample would cost more than the lanes gain.
    LaneFilter lanes[2];
    bool inLanes[2] {};

    for (int f = 0; f < 2; ++f)
    {
        const int step = RoutingPlan::filter1 + f;
        inLanes[f] = lines.numUsed == 2 && ! planner.filterFrozen (f) && step >= group.first && step <= group.last;

        if (inLanes[f])
            beginLanes (lanes[f], f);
    }

    // So do the LFOs' settings: working them out for every sample would cost more than
    // the steps themselves.
    LfoRun lfoRuns[numLfos];

    for (int step = group.first; step <= group.last && step <= RoutingPlan::lfo4; ++step)
        lfoRuns[step - RoutingPlan::lfo1] = lfoRun (step - RoutingPlan::lfo1);

    for (int i = 0; i < num; ++i)
    {
        for (int step = group.first; step <= group.last; ++step)
        {
            const int f = step - RoutingPlan::filter1;

            if (step <= RoutingPlan::lfo4)
                lfoRuns[step - RoutingPlan::lfo1].step (i);
            else if ((f == 0 || f == 1) && inLanes[f])
                lanes[f].step (i);
            else
                runStep (step, i, 1);
        }
    }

    for (int f = 0; f < 2; ++f)
        if (inLanes[f])
            endLanes (lanes[f]);
}

void Engine::runCrusher (int n, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const int bitsK = ModulationMatrix::crusherBits (n);
    const int rateK = ModulationMatrix::crusherRate (n);
    const int mixK = ModulationMatrix::crusherMix (n);
    const bool bitsMove = planner.isActive (bitsK), rateMoves = planner.isActive (rateK), mixMoves = planner.isActive (mixK);
    const Route bits = planner.route (bitsK), rate = planner.route (rateK), mix = planner.route (mixK);
    const float level = modules.settings.normalised (crusherInputLevel (n));
    float amount = modules.settings.normalised (crusherMix (n));

    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& quantiser = modules.quantisers[(size_t) n][(size_t) c];
        auto& hold = modules.holds[(size_t) n][(size_t) c];
        float* out = lines.line (c, crusherSource (n));
        const bool isFrozen = planner.crusherFrozen (n);
        const float* src = isFrozen ? nullptr : planner.input (StretchPlanner::crusherIn (n))[(size_t) c];

        // Both stages open (16 levels or more, a rate of 1): the value passes through
        // them unchanged, offset and all.
        if (! bitsMove && ! rateMoves && ! mixMoves && ! isFrozen && quantiser.getLevels() >= 16 && hold.getPeriod() == 0)
        {
            ChunkKernels::crushOpen (src + i0, level, offset, amount, out + i0, num);
            continue;
        }

        // The modulated settings of the run, worked out ahead four at a time.
        float bitsAhead[chunkSize], rateAhead[chunkSize], mixAhead[chunkSize];

        if (bitsMove)
            bits.values (c, i0, num, bitsAhead);
        if (rateMoves)
            rate.values (c, i0, num, rateAhead);
        if (mixMoves)
            mix.values (c, i0, num, mixAhead);

        // Sample by sample: without a source (neither stage advances, the settings still
        // follow their modulation), and for the single samples of a feedback loop, where
        // a CrusherChunk would cost more than it saves.
        if (isFrozen || num < 4)
        {
            for (int i = 0; i < num; ++i)
            {
                if (bitsMove)
                    quantiser.setLevels ((int) bitsAhead[i]);
                if (rateMoves)
                    hold.setRate ((int) rateAhead[i]);
                if (mixMoves)
                    amount = mixAhead[i] * 0.01f;

                if (isFrozen)
                {
                    out[i0 + i] = 0.0f;
                    continue;
                }

                const float in = src[i0 + i] * level;
                float y = quantiser.process (in) + offset;
                y = hold.process (y) - offset;

                // Quantising maps silence to a quarter step below zero; silence stays silence.
                if (in == 0.0f)
                    y = 0.0f;

                out[i0 + i] = finiteOrZero ((1.0f - amount) * in + amount * y);
            }

            continue;
        }

        const CrusherChunk chunk { src + i0, level, offset, bitsMove ? bitsAhead : nullptr, rateMoves ? rateAhead : nullptr, mixMoves ? mixAhead : nullptr, out + i0, num };
        chunk.run (quantiser, hold, amount);
    }
}

void Engine::runMixer (int m, int i0, int num) noexcept
{
    const int mixK = ModulationMatrix::mixerMix (m);
    const bool mixMoves = planner.isActive (mixK);
    const Route mix = planner.route (mixK);
    const float amount = modules.settings.normalised (mixerMix (m));

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* a = planner.input (StretchPlanner::mixerAIn (m))[(size_t) c];
        const float* b = planner.input (StretchPlanner::mixerBIn (m))[(size_t) c];
        float* out = lines.line (c, mixerSource (m));

        // Nothing to mix: (1 - mix) * 0 + mix * 0 is 0 for every mix.
        if (! mixMoves && a == lines.line (c, Src_None) && b == a)
        {
            std::fill (out + i0, out + i0 + num, 0.0f);
        }
        else if (mixMoves)
        {
            float percent[chunkSize];
            mix.values (c, i0, num, percent);
            ChunkKernels::blendVarying (a + i0, b + i0, percent, out + i0, num);
        }
        else
        {
            ChunkKernels::blend (a + i0, b + i0, amount, out + i0, num);
        }
    }
}

void Engine::runMultiplier (int m, int i0, int num) noexcept
{
    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* a = planner.input (StretchPlanner::multiplierAIn (m))[(size_t) c];
        const float* b = planner.input (StretchPlanner::multiplierBIn (m))[(size_t) c];
        float* out = lines.line (c, multiplierSource (m));

        if (a == lines.line (c, Src_None) && b == a)
            std::fill (out + i0, out + i0 + num, 0.0f);
        else
            for (int i = i0; i < i0 + num; ++i)
                out[i] = finiteOrZero (b[i] * a[i]);
    }
}

void Engine::runOutput (int i0, int num) noexcept
{
    const bool dryWetMoves = planner.isActive (ModulationMatrix::dryWet);
    const Route route = planner.route (ModulationMatrix::dryWet);
    const float level = modules.settings.normalised (Dry_Wet_InputLevel);
    const float dryWet = modules.settings.normalised (Dry_Wet);

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* dry = lines.line (c, Src_Input);
        const float* src = planner.input (StretchPlanner::wetIn)[(size_t) c];
        float* result = lines.host[c] + lines.hostPosition;

        if (dryWetMoves)
        {
            float percent[chunkSize];
            route.values (c, i0, num, percent);
            ChunkKernels::outputVarying (dry + i0, src + i0, level, percent, modules.output.getGain(), result + i0, num);
        }
        else
        {
            ChunkKernels::outputFixed (dry + i0, src + i0, level, dryWet, modules.output.getGain(), result + i0, num);
        }
    }
}
