#include "Engine.h"
#include "../params/PluginParameter.h"
#include "ChunkKernels.h"
#include <algorithm>
#include <cmath>

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

namespace
{
constexpr int bufferParam (int b, int offset) { return Buffer1_Size + 3 * b + offset; }
constexpr int filterParam (int f, int offset) { return Filter1_Morph + 3 * f + offset; }
constexpr int crusherParam (int n, int offset) { return Crusher1_Bits + 3 * n + offset; }
constexpr int inputSource (int module) { return Buffer1_InputSrc + 2 * module; } // Buffers 0-1, Filters 2-3, Crushers 4-5
constexpr int inputLevel (int module) { return Buffer1_InputLevel + 2 * module; }

constexpr Source bufferSource[] = { Src_Buffer1, Src_Buffer2 };
constexpr Source filterSource[] = { Src_Filter1, Src_Filter2 };
constexpr Source crusherSource[] = { Src_Crusher1, Src_Crusher2 };
constexpr Source lfoSource[] = { Src_Lfo1, Src_Lfo2, Src_Lfo3, Src_Lfo4 };
constexpr Source mixerSource[] = { Src_Mixer1, Src_Mixer2, Src_Mixer3, Src_Mixer4 };
constexpr Source multiplierSource[] = { Src_Multiplier1, Src_Multiplier2 };

constexpr bool isLfo (int source) { return source >= Src_Lfo1 && source <= Src_Lfo4; }
} // namespace

Engine::Engine (const PluginParameter* parameters)
    : params (parameters), matrix (parameters, slots)
{
}

void Engine::prepare (double newSampleRate)
{
    // A rate the host cannot mean (0, negative, NaN) keeps the current one.
    if (newSampleRate > 0.0 && newSampleRate != engineSampleRate)
    {
        engineSampleRate = newSampleRate;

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

void Engine::beginBlock (float newTempo) noexcept
{
    tempo = newTempo;
    settings.refresh (params);
    matrix.prepare (settings);

    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        for (int b = 0; b < 2; ++b)
            buffers[(size_t) b][c].applyBlockSettings (settings.whole (bufferParam (b, 0)), settings.whole (bufferParam (b, 1)), settings.real (bufferParam (b, 2)));
        for (int f = 0; f < 2; ++f)
            filters[(size_t) f][c].applyBlockSettings (settings.real (filterParam (f, 1)), settings.normalised (filterParam (f, 2)));
        for (int n = 0; n < 2; ++n)
            quantisers[(size_t) n][c].setLevels (settings.whole (crusherParam (n, 0)));
        for (int n = 0; n < 2; ++n)
            holds[(size_t) n][c].setRate (settings.whole (crusherParam (n, 1)));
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

int Engine::stepOfRoute (int k) noexcept
{
    if (k < ModulationMatrix::dryWet)
        return RoutingPlan::buffer1 + k / 3; // Buffers, Filters, Crushers: three routings each

    if (k == ModulationMatrix::dryWet)
        return RoutingPlan::outputStage;

    if (k < ModulationMatrix::mixerMix (0))
        return RoutingPlan::lfo1 + (k - ModulationMatrix::lfoWave (0)) / 2;

    return RoutingPlan::mixer1 + (k - ModulationMatrix::mixerMix (0));
}

void Engine::setLines (std::array<const float*, numChannels>& both, int step, int source, bool channelZeroOnly) noexcept
{
    const int s = source > 0 && source < numSources ? source : (int) Src_None;
    const int back = plan.addRead (step, s) ? 1 : 0;
    both[0] = line (0, s) - back;
    both[1] = line (channelZeroOnly || isLfo (s) ? 0 : 1, s) - back;
}

Engine::RoutingKey Engine::readRoutingKey() const noexcept
{
    RoutingKey key;

    for (int module = 0; module < 6; ++module)
        key.sources[(size_t) module] = params[inputSource (module)].getWholeValue();

    key.sources[wetIn] = params[Dry_Wet_InputSrc].getWholeValue();

    for (int m = 0; m < 4; ++m)
    {
        key.sources[(size_t) (mixerAIn + m)] = params[mixerSourceA (m)].getWholeValue();
        key.sources[(size_t) (mixerBIn + m)] = params[mixerSourceB (m)].getWholeValue();
    }

    for (int m = 0; m < 2; ++m)
    {
        key.sources[(size_t) (multiplierAIn + m)] = params[Multiplier1_SourceA + 2 * m].getWholeValue();
        key.sources[(size_t) (multiplierBIn + m)] = params[Multiplier1_SourceB + 2 * m].getWholeValue();
    }

    // Filters and Crushers without a source stand still; the block's setting decides.
    for (int module = 2; module < 6; ++module)
        key.frozen[(size_t) module - 2] = settings.whole (inputSource (module)) == Src_None;

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
    {
        key.active[(size_t) k] = matrix.isActive (k);

        if (key.active[(size_t) k])
            key.modulationSources[(size_t) k] = params[ParameterTable::modulationSourceIndex (ModRouting (k))].getWholeValue();
    }

    return key;
}

void Engine::planRouting (const RoutingKey& key) noexcept
{
    plan.clear();
    frozen = key.frozen;
    active = key.active;

    for (int module = 0; module < 6; ++module)
        if (module < 2 || ! frozen[(size_t) module - 2])
            setLines (inputs[(size_t) module], RoutingPlan::buffer1 + module, key.sources[(size_t) module], false);

    setLines (inputs[wetIn], RoutingPlan::outputStage, key.sources[wetIn], false);

    for (int m = 0; m < 4; ++m)
    {
        setLines (inputs[(size_t) (mixerAIn + m)], RoutingPlan::mixer1 + m, key.sources[(size_t) (mixerAIn + m)], false);
        setLines (inputs[(size_t) (mixerBIn + m)], RoutingPlan::mixer1 + m, key.sources[(size_t) (mixerBIn + m)], false);
    }

    for (int m = 0; m < 2; ++m)
    {
        setLines (inputs[(size_t) (multiplierAIn + m)], RoutingPlan::multiplier1 + m, key.sources[(size_t) (multiplierAIn + m)], false);
        setLines (inputs[(size_t) (multiplierBIn + m)], RoutingPlan::multiplier1 + m, key.sources[(size_t) (multiplierBIn + m)], false);
    }

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
    {
        if (! active[(size_t) k])
            continue;

        // The LFOs run in channel 0's pass, so their modulations read channel 0.
        const int step = stepOfRoute (k);
        setLines (routes[(size_t) k].line, step, key.modulationSources[(size_t) k], step <= RoutingPlan::lfo4);
    }

    plan.build();
}

void Engine::planStretch() noexcept
{
    // Nothing on this thread changes a parameter during a stretch, so what the loop reads
    // from the records at the moment of use is taken once here. Planning costs about as
    // much as a few samples, so a stretch routed as the one before keeps its plan.
    const auto key = readRoutingKey();

    if (! hasPlan || ! (key == plannedFor))
    {
        planRouting (key);
        plannedFor = key;
        hasPlan = true;
    }

    // The sweeps follow their targets' current values in every stretch.
    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
    {
        if (! active[(size_t) k])
            continue;

        const int lfo = (k - ModulationMatrix::lfoRate (0)) / 2;
        const bool syncedRate = k >= ModulationMatrix::lfoWave (0) && k < ModulationMatrix::mixerMix (0)
                                && k == ModulationMatrix::lfoRate (lfo) && settings.flag (lfoSync (lfo));
        routes[(size_t) k].sweep = syncedRate ? matrix.sweepAround (k, lfoSyncedRate (lfo)) : matrix.sweep (k);
    }
}

void Engine::process (float* const* channels, int numHostChannels, int start, int num) noexcept
{
    numUsed = numHostChannels < numChannels ? numHostChannels : numChannels;

    if (numUsed <= 0 || num <= 0)
        return;

    planStretch();
    lastChunkLength = (num - 1) % chunkSize + 1;

    for (int done = 0; done < num; done += chunkSize)
        runChunk (channels, start + done, num - done < chunkSize ? num - done : chunkSize);
}

void Engine::runChunk (float* const* channels, int position, int num) noexcept
{
    host = channels;
    hostPosition = position;

    for (int c = 0; c < numUsed; ++c)
    {
        for (int s = Src_Input; s < numSources; ++s)
            line (c, s)[-1] = slots.read (s, c);

        // A non-finite input sample counts as silence.
        ChunkKernels::copyFinite (channels[c] + position, line (c, Src_Input), num);
    }

    for (int g = 0; g < plan.getNumGroups(); ++g)
    {
        const auto& group = plan.getGroup (g);

        if (group.first == RoutingPlan::lfo1 && ! group.perSample && lfosRunAlone())
        {
            float* const outs[] = { line (0, Src_Lfo1), line (0, Src_Lfo2), line (0, Src_Lfo3), line (0, Src_Lfo4) };
            Lfo::runSideBySide<(size_t) numLfos> (lfos.data(), outs, num);
            g += numLfos - 1;
        }
        else if (group.perSample)
        {
            runSampleBySample (group, num);
        }
        else if (group.first == RoutingPlan::filter1 && numUsed == 2 && ! frozen[0] && g + 1 < plan.getNumGroups()
                 && ! plan.getGroup (g + 1).perSample && ! frozen[1])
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

    for (int c = 0; c < numUsed; ++c)
        for (int s = Src_Input; s < numSources; ++s)
            if (! isLfo (s))
                slots.write ((Source) s, c, line (c, s)[num - 1]);

    for (int n = 0; n < numLfos; ++n)
        slots.writeShared (lfoSource[n], line (0, lfoSource[n])[num - 1]);
}

bool Engine::lfosRunAlone() const noexcept
{
    for (int g = 0; g < numLfos; ++g)
        if (plan.getGroup (g).perSample)
            return false;

    for (int n = 0; n < numLfos; ++n)
        if (active[(size_t) ModulationMatrix::lfoWave (n)] || active[(size_t) ModulationMatrix::lfoRate (n)])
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
            if (numUsed == 2 && num > 1 && ! frozen[(size_t) f])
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
    run.lfo = &lfos[(size_t) n];
    run.out = line (0, lfoSource[n]);
    run.waveMoves = active[(size_t) ModulationMatrix::lfoWave (n)];
    run.rateMoves = active[(size_t) ModulationMatrix::lfoRate (n)];
    run.wave = routes[(size_t) ModulationMatrix::lfoWave (n)];
    run.rate = routes[(size_t) ModulationMatrix::lfoRate (n)];
    run.sync = settings.flag (lfoSync (n));
    run.multiply = settings.flag (lfoRateMultiply (n));
    run.tempo = tempo;
    return run;
}

void Engine::runLfo (int n, int i0, int num) noexcept
{
    if (! active[(size_t) ModulationMatrix::lfoWave (n)] && ! active[(size_t) ModulationMatrix::lfoRate (n)])
    {
        lfos[(size_t) n].run (line (0, lfoSource[n]) + i0, num);
        return;
    }

    LfoRun run = lfoRun (n);

    for (int i = i0; i < i0 + num; ++i)
        run.step (i);
}

void Engine::runBuffer (int b, int i0, int num) noexcept
{
    const float offset = antiDenormal; // a local: stores to the lines cannot change it
    const float level = settings.normalised (inputLevel (b));
    const int sizeK = ModulationMatrix::bufferSize (b);
    const int repeatsK = ModulationMatrix::bufferRepeats (b);
    const int ratioK = ModulationMatrix::bufferRatio (b);
    const bool sizeMoves = active[(size_t) sizeK], repeatsMove = active[(size_t) repeatsK], ratioMoves = active[(size_t) ratioK];
    const bool anyMoves = sizeMoves || repeatsMove || ratioMoves;
    const Route size = routes[(size_t) sizeK], repeats = routes[(size_t) repeatsK], ratio = routes[(size_t) ratioK];

    if (! anyMoves)
    {
        runStillBuffer (b, i0, num);
        return;
    }

    for (int c = 0; c < numUsed; ++c)
    {
        auto& buffer = buffers[(size_t) b][(size_t) c];
        const float* src = inputs[(size_t) (bufferIn + b)][(size_t) c];
        float* out = line (c, bufferSource[b]);
        float in = 0.0f;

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

            in = src[i] * level + offset;
            out[i] = finiteOrZero (buffer.process (in) - offset);
        }

        slots.inputs[c].buffer[b] = in;
    }
}

void Engine::runStillBuffer (int b, int i0, int num) noexcept
{
    const float offset = antiDenormal; // a local: stores to the lines cannot change it
    const float level = settings.normalised (inputLevel (b));
    float scaled[numChannels][chunkSize];
    float* out[numChannels] {};

    for (int c = 0; c < numUsed; ++c)
    {
        const float* src = inputs[(size_t) (bufferIn + b)][(size_t) c] + i0;
        out[c] = line (c, bufferSource[b]) + i0;

        for (int i = 0; i < num; ++i)
            scaled[c][i] = src[i] * level + offset;
    }

    if (numUsed == 2)
        LoopBuffer::processPair (buffers[(size_t) b][0], buffers[(size_t) b][1], scaled[0], scaled[1], out[0], out[1], num);
    else
        buffers[(size_t) b][0].process (scaled[0], out[0], num);

    for (int c = 0; c < numUsed; ++c)
    {
        for (int i = 0; i < num; ++i)
            out[c][i] = finiteOrZero (out[c][i] - offset);

        slots.inputs[c].buffer[b] = scaled[c][num - 1];
    }
}

void Engine::modulateFilter (int f, int c, int i) noexcept
{
    auto& filter = filters[(size_t) f][(size_t) c];
    const int cutoffK = ModulationMatrix::filterCutoff (f);
    const int resonanceK = ModulationMatrix::filterResonance (f);

    const bool cutoffMoves = active[(size_t) cutoffK];
    const bool resonanceMoves = active[(size_t) resonanceK];

    if (cutoffMoves || resonanceMoves)
        filter.modulate (cutoffMoves, cutoffMoves ? routes[(size_t) cutoffK].at (c, i) : 0.0f, resonanceMoves, resonanceMoves ? routes[(size_t) resonanceK].at (c, i) : 0.0f);
}

void Engine::runFilter (int f, int i0, int num) noexcept
{
    const float offset = antiDenormal; // a local: stores to the lines cannot change it
    const int morphK = ModulationMatrix::filterMorph (f);
    const bool morphMoves = active[(size_t) morphK];
    const bool coefficientsMove = active[(size_t) ModulationMatrix::filterCutoff (f)] || active[(size_t) ModulationMatrix::filterResonance (f)];
    const int morphIndex = filterParam (f, 0);
    const float level = settings.normalised (inputLevel (2 + f));
    float morph = settings.normalised (morphIndex);

    for (int c = 0; c < numUsed; ++c)
    {
        auto& filter = filters[(size_t) f][(size_t) c];
        float* out = line (c, filterSource[f]);

        // With no source the filter stands still and keeps its state; only its modulated
        // settings follow.
        if (frozen[(size_t) f])
        {
            for (int i = i0; i < i0 + num; ++i)
            {
                if (coefficientsMove)
                    modulateFilter (f, c, i);

                out[i] = 0.0f;
            }

            if (morphMoves)
                morph = routes[(size_t) morphK].at (c, i0 + num - 1) * 0.01f;

            continue;
        }

        const float* src = inputs[(size_t) (filterIn + f)][(size_t) c];
        float in = 0.0f;

        for (int i = i0; i < i0 + num; ++i)
        {
            if (morphMoves)
                morph = routes[(size_t) morphK].at (c, i) * 0.01f;
            if (coefficientsMove)
                modulateFilter (f, c, i);

            in = src[i] * level + offset;
            filter.process (in);
            out[i] = finiteOrZero (filter.morphOutput (morph) - offset);
        }

        slots.inputs[c].filter[f] = in;
    }

    if (morphMoves)
        settings.setNormalised (morphIndex, morph);
}

void Engine::beginLanes (LaneFilter& lane, int f) noexcept
{
    lane.f = f;
    lane.lanes.load (filters[(size_t) f][0], filters[(size_t) f][1]);
    lane.filters[0] = &filters[(size_t) f][0];
    lane.filters[1] = &filters[(size_t) f][1];
    lane.offset = antiDenormal;
    lane.level = settings.normalised (inputLevel (2 + f));
    lane.baseMorph = lane.lastMorph = settings.normalised (filterParam (f, 0));
    lane.morphMoves = active[(size_t) ModulationMatrix::filterMorph (f)];
    lane.cutoffMoves = active[(size_t) ModulationMatrix::filterCutoff (f)];
    lane.resonanceMoves = active[(size_t) ModulationMatrix::filterResonance (f)];
    lane.coefficientsMove = lane.cutoffMoves || lane.resonanceMoves;
    lane.morph = routes[(size_t) ModulationMatrix::filterMorph (f)];
    lane.cutoff = routes[(size_t) ModulationMatrix::filterCutoff (f)];
    lane.resonance = routes[(size_t) ModulationMatrix::filterResonance (f)];
    lane.ahead = nullptr;

    for (int c = 0; c < numChannels; ++c)
    {
        lane.src[c] = inputs[(size_t) (filterIn + f)][(size_t) c];
        lane.out[c] = line (c, filterSource[f]);
    }
}

bool Engine::modulatedBy (const LaneFilter& lane, int source) noexcept
{
    const float* const sourceLines[] = { line (0, source), line (1, source) };
    return lane.modulatedBy (sourceLines);
}

void Engine::endLanes (LaneFilter& lane) noexcept
{
    lane.lanes.store();
    slots.inputs[0].filter[lane.f] = lane.lastIn[0];
    slots.inputs[1].filter[lane.f] = lane.lastIn[1];

    if (lane.morphMoves)
        settings.setNormalised (filterParam (lane.f, 0), lane.lastMorph);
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
                follows = follows || modulatedBy (lanes[j], filterSource[lanes[earlier].f]);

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
        inLanes[f] = numUsed == 2 && ! frozen[(size_t) f] && step >= group.first && step <= group.last;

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
    const float offset = antiDenormal; // a local: stores to the lines cannot change it
    const int bitsK = ModulationMatrix::crusherBits (n);
    const int rateK = ModulationMatrix::crusherRate (n);
    const int mixK = ModulationMatrix::crusherMix (n);
    const bool bitsMove = active[(size_t) bitsK], rateMoves = active[(size_t) rateK], mixMoves = active[(size_t) mixK];
    const Route bits = routes[(size_t) bitsK], rate = routes[(size_t) rateK], mix = routes[(size_t) mixK];
    const int mixIndex = crusherParam (n, 2);
    const float level = settings.normalised (inputLevel (4 + n));
    float amount = settings.normalised (mixIndex);

    for (int c = 0; c < numUsed; ++c)
    {
        auto& quantiser = quantisers[(size_t) n][(size_t) c];
        auto& hold = holds[(size_t) n][(size_t) c];
        float* out = line (c, crusherSource[n]);
        const bool isFrozen = frozen[(size_t) (2 + n)];
        const float* src = isFrozen ? nullptr : inputs[(size_t) (crusherIn + n)][(size_t) c];

        // Both stages open (16 levels or more, a rate of 1): the value passes through
        // them unchanged, offset and all.
        if (! bitsMove && ! rateMoves && ! mixMoves && ! isFrozen && quantiser.getLevels() >= 16 && hold.getPeriod() == 0)
        {
            ChunkKernels::crushOpen (src + i0, level, offset, amount, out + i0, num);
            slots.inputs[c].crusher[n] = src[i0 + num - 1] * level;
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
            float in = 0.0f;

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

                in = src[i0 + i] * level;
                float y = quantiser.process (in) + offset;
                y = hold.process (y) - offset;

                // Quantising maps silence to a quarter step below zero; silence stays silence.
                if (in == 0.0f)
                    y = 0.0f;

                out[i0 + i] = finiteOrZero ((1.0f - amount) * in + amount * y);
            }

            if (! isFrozen)
                slots.inputs[c].crusher[n] = in;

            continue;
        }

        const CrusherChunk chunk { src + i0, level, offset, bitsMove ? bitsAhead : nullptr, rateMoves ? rateAhead : nullptr, mixMoves ? mixAhead : nullptr, out + i0, num };
        slots.inputs[c].crusher[n] = chunk.run (quantiser, hold, amount);
    }

    if (mixMoves)
        settings.setNormalised (mixIndex, amount);
}

void Engine::runMixer (int m, int i0, int num) noexcept
{
    const int mixK = ModulationMatrix::mixerMix (m);
    const bool mixMoves = active[(size_t) mixK];
    const Route mix = routes[(size_t) mixK];
    const int mixIndex = mixerMix (m);
    float amount = settings.normalised (mixIndex);

    for (int c = 0; c < numUsed; ++c)
    {
        const float* a = inputs[(size_t) (mixerAIn + m)][(size_t) c];
        const float* b = inputs[(size_t) (mixerBIn + m)][(size_t) c];
        float* out = line (c, mixerSource[m]);

        // Nothing to mix: (1 - mix) * 0 + mix * 0 is 0 for every mix.
        if (! mixMoves && a == line (c, Src_None) && b == a)
        {
            std::fill (out + i0, out + i0 + num, 0.0f);
        }
        else if (mixMoves)
        {
            float percent[chunkSize];
            mix.values (c, i0, num, percent);
            ChunkKernels::blendVarying (a + i0, b + i0, percent, out + i0, num);
            amount = percent[num - 1] * 0.01f;
        }
        else
        {
            ChunkKernels::blend (a + i0, b + i0, amount, out + i0, num);
        }

        slots.inputs[c].mixerA[m] = a[i0 + num - 1];
        slots.inputs[c].mixerB[m] = b[i0 + num - 1];
    }

    if (mixMoves)
        settings.setNormalised (mixIndex, amount);
}

void Engine::runMultiplier (int m, int i0, int num) noexcept
{
    for (int c = 0; c < numUsed; ++c)
    {
        const float* a = inputs[(size_t) (multiplierAIn + m)][(size_t) c];
        const float* b = inputs[(size_t) (multiplierBIn + m)][(size_t) c];
        float* out = line (c, multiplierSource[m]);

        if (a == line (c, Src_None) && b == a)
            std::fill (out + i0, out + i0 + num, 0.0f);
        else
            for (int i = i0; i < i0 + num; ++i)
                out[i] = finiteOrZero (b[i] * a[i]);

        slots.inputs[c].multiplierA[m] = a[i0 + num - 1];
        slots.inputs[c].multiplierB[m] = b[i0 + num - 1];
    }
}

void Engine::runOutput (int i0, int num) noexcept
{
    const bool dryWetMoves = active[(size_t) ModulationMatrix::dryWet];
    const Route route = routes[(size_t) ModulationMatrix::dryWet];
    const float level = settings.normalised (Dry_Wet_InputLevel);
    float dryWet = settings.normalised (Dry_Wet);

    for (int c = 0; c < numUsed; ++c)
    {
        const float* dry = line (c, Src_Input);
        const float* src = inputs[wetIn][(size_t) c];
        float* result = host[c] + hostPosition;
        float wet = 0.0f, mixed = 0.0f;

        if (dryWetMoves)
        {
            float percent[chunkSize];
            route.values (c, i0, num, percent);
            ChunkKernels::outputVarying (dry + i0, src + i0, level, percent, output.getGain(), result + i0, num);
            dryWet = percent[num - 1] * 0.01f;
        }
        else
        {
            ChunkKernels::outputFixed (dry + i0, src + i0, level, dryWet, output.getGain(), result + i0, num);
        }

        // The figures of the last sample, for the slots.
        const int last = i0 + num - 1;
        wet = src[last] * level;
        output.process (dry[last], wet, dryWet, mixed);

        auto& in = slots.inputs[c];
        in.wet = wet;
        in.mixed = mixed;
        in.output = result[i0 + num - 1];
    }

    if (dryWetMoves)
        settings.setNormalised (Dry_Wet, dryWet);
}

void Engine::handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept
{
    if (lfoIndex < 0 || lfoIndex >= numLfos)
        return;

    auto& held = heldNotes[(size_t) lfoIndex];

    if (isNoteOn && velocity > 0)
    {
        if (noteNumber != held)
        {
            lfos[(size_t) lfoIndex].restart();
            held = noteNumber;
        }
    }
    else
    {
        held = -1;
    }
}

void Engine::seedRandomTables (int64_t seed) noexcept
{
    for (int n = 0; n < numLfos; ++n)
        lfos[(size_t) n].fillRandomTable (seed + n + 1);
}
