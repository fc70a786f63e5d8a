/*
 * Drives the modules over each call's stretch. The planner fixes the plan once, then the stretch
 * is cut into chunks. Each chunk seeds index -1 of every line from the slots, runs the plan's
 * groups in order, and writes each line's last sample back to the slots. A group runs as one step
 * over the chunk, as LFOs or Filters side by side, as the Crusher-to-output tail in one pass, or
 * as its cycle-order parts. Cycles step sample by sample through Run records built once per chunk.
 */
#include "Engine.h"
#include "ChunkKernels.h"

Engine::Engine (const PluginParameter* parameters)
    : modules (parameters)
{
}

void Engine::process (float* const* channels, int numHostChannels, int start, int num) noexcept
{
    // Only the first numChannels host channels are read or written.
    lines.numUsed = numHostChannels < numChannels ? numHostChannels : numChannels;

    if (num > 0)
        modules.samplesRun (num);

    if (lines.numUsed <= 0 || num <= 0)
        return;

    // Planned once, before any chunk, so every chunk of this call runs the same plan and tail
    // choice.
    planner.planStretch (modules);
    tailInOnePass = crushers.tailInOnePass();
    // The last chunk's length, from 1 to chunkSize: with chunks of 64, num 130 gives 129 % 64 + 1
    // = 2, and num 128 gives 64.
    lastChunkLength = (num - 1) % chunkSize + 1;

    for (int done = 0; done < num; done += chunkSize)
    {
        // For num 130 in chunks of 64, the chunks are 64, 64 and 2, and this is true only for the
        // last.
        lines.lastOfStretch = num - done <= chunkSize;
        runChunk (channels, start + done, num - done < chunkSize ? num - done : chunkSize);
    }
}

void Engine::runChunk (float* const* channels, int position, int num) noexcept
{
    lines.host = channels;
    lines.hostPosition = position;

    for (int c = 0; c < lines.numUsed; ++c)
    {
        // Index -1 gets each source's last sample from the slots, so a step reading a later step's
        // previous sample finds it at sample 0.
        for (int s = Src_Input; s < numSources; ++s)
            lines.line (c, s)[-1] = modules.slots.read (s, c);

        // A non-finite input sample counts as silence.
        ChunkKernels::copyFinite (channels[c] + position, lines.line (c, Src_Input), num);
    }

    // Some branches below cover more than one group and advance g past the ones they ran.
    for (int g = 0; g < planner.getPlan().getNumGroups(); ++g)
    {
        const auto& group = planner.getPlan().getGroup (g);

        // These groups run inside runTail, called at Crusher 1's group.
        if (tailInOnePass && (group.first == RoutingPlan::crusher2 || group.first == RoutingPlan::mixer1 || group.first == RoutingPlan::outputStage))
            continue; // run with Crusher 1, below

        if (tailInOnePass && group.first == RoutingPlan::crusher1)
            crushers.runTail (num);
        else if (group.first == RoutingPlan::lfo1 && ! group.perSample && lfosRunAlone())
        {
            // runSideBySide covers the first numLfos groups, which lfosRunAlone found not
            // per-sample, so g skips the other numLfos - 1.
            lfos.runSideBySide (num);
            g += numLfos - 1;
        }
        else if (group.perSample)
        {
            runFeedbackGroup (g, num);
        }
        else if (group.first == RoutingPlan::filter1 && lines.numUsed == 2 && ! planner.filterFrozen (0) && g + 1 < planner.getPlan().getNumGroups()
                 && ! planner.getPlan().getGroup (g + 1).perSample && ! planner.filterFrozen (1))
        {
            // Needs two channels, neither Filter frozen and a next group that is not per-sample;
            // runBoth covers that next group, so ++g skips it.
            filters.runBoth (num);
            ++g;
        }
        else
        {
            runStep (group.first, 0, num);
        }
    }

    // These last samples become the next chunk's index -1; LFO lines are written separately below.
    for (int c = 0; c < lines.numUsed; ++c)
        for (int s = Src_Input; s < numSources; ++s)
            if (! isLfoSource (s))
                modules.slots.write ((Source) s, c, lines.line (c, s)[num - 1]);

    // LFOs run on channel 0 only, so each one's shared slot takes channel 0's last sample.
    for (int n = 0; n < numLfos; ++n)
        modules.slots.writeShared (lfoSource (n), lines.line (0, lfoSource (n))[num - 1]);
}

// Checks the same first numLfos groups that runChunk's side-by-side branch then skips together.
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
    // Each case turns step into an index within its module kind by subtracting the kind's first
    // step; an unlisted step does nothing.
    switch (step)
    {
        case RoutingPlan::lfo1:
        case RoutingPlan::lfo2:
        case RoutingPlan::lfo3:
        case RoutingPlan::lfo4:
            lfos.run (step - RoutingPlan::lfo1, i0, num);
            break;
        case RoutingPlan::buffer1:
        case RoutingPlan::buffer2:
            buffers.run (step - RoutingPlan::buffer1, i0, num);
            break;
        case RoutingPlan::filter1:
        case RoutingPlan::filter2:
            filters.run (step - RoutingPlan::filter1, i0, num);
            break;
        case RoutingPlan::crusher1:
        case RoutingPlan::crusher2:
            crushers.run (step - RoutingPlan::crusher1, i0, num);
            break;
        case RoutingPlan::mixer1:
        case RoutingPlan::mixer2:
        case RoutingPlan::mixer3:
        case RoutingPlan::mixer4:
            mixers.run (step - RoutingPlan::mixer1, i0, num);
            break;
        case RoutingPlan::multiplier1:
        case RoutingPlan::multiplier2:
            multipliers.run (step - RoutingPlan::multiplier1, i0, num);
            break;
        case RoutingPlan::outputStage:
            output.run (i0, num);
            break;
        default:
            break;
    }
}

void Engine::runFeedbackGroup (int g, int num) noexcept
{
    const auto& order = planner.getCycleOrder();

    // A part that is not per-sample holds one step, found as its lowest set bit. Every part holds
    // at least its own step's bit, so __builtin_ctz never sees 0.
    for (int p = 0; p < order.getNumParts (g); ++p)
    {
        const auto& part = order.getPart (g, p);

        if (part.perSample)
            runSampleBySample (part.steps, num);
        else
            runStep (__builtin_ctz (part.steps), 0, num);
    }
}

void Engine::runSampleBySample (uint32_t steps, int num) noexcept
{
    // The Filters of the cycle keep their state in lanes for the whole chunk: loading and
    // storing them for every sample would cost more than the lanes gain.
    Filter::LaneRun lanes[2];
    bool inLanes[2] {};

    // Lanes need both channels, so they are used only with two channels and an unfrozen Filter in
    // the cycle. Each beginLanes is matched by endLanes after the loop.
    for (int f = 0; f < 2; ++f)
    {
        const int step = RoutingPlan::filter1 + f;
        inLanes[f] = lines.numUsed == 2 && ! planner.filterFrozen (f) && (steps & (uint32_t (1) << step)) != 0;

        if (inLanes[f])
            filters.beginLanes (lanes[f], f);
    }

    // So do the LFOs' settings: working them out for every sample would cost more than
    // the steps themselves.
    Lfo::Run lfoRuns[numLfos];

    for (int n = 0; n < numLfos; ++n)
        if ((steps & (uint32_t (1) << (RoutingPlan::lfo1 + n))) != 0)
            lfoRuns[n] = lfos.sampleRun (n);

    // And the other modules': each is stepped with its settings and lines looked up once,
    // both channels in a step.
    const auto inCycle = [steps] (int step)
    { return (steps & (uint32_t (1) << step)) != 0; };
    Buffer::Run bufferRuns[2];
    Crusher::Run crusherRuns[2];
    Mixer::Run mixerRuns[RoutingPlan::mixer4 - RoutingPlan::mixer1 + 1];
    Multiplier::Run multiplierRuns[2];
    bool crusherStepped[2] {};

    for (int b = 0; b < 2; ++b)
        if (inCycle (RoutingPlan::buffer1 + b))
            bufferRuns[b] = buffers.sampleRun (b);

    // A Crusher without a source keeps to its chunk run, which only follows its modulations.
    for (int n = 0; n < 2; ++n)
    {
        // A frozen Crusher gets no Run; the loop gives it runStep one sample at a time.
        crusherStepped[n] = inCycle (RoutingPlan::crusher1 + n) && ! planner.crusherFrozen (n);

        if (crusherStepped[n])
            crusherRuns[n] = crushers.sampleRun (n);
    }

    for (int step = RoutingPlan::mixer1; step <= RoutingPlan::mixer4; ++step)
        if (inCycle (step))
            mixerRuns[step - RoutingPlan::mixer1] = mixers.sampleRun (step - RoutingPlan::mixer1);

    for (int step = RoutingPlan::multiplier1; step <= RoutingPlan::multiplier2; ++step)
        if (inCycle (step))
            multiplierRuns[step - RoutingPlan::multiplier1] = multipliers.sampleRun (step - RoutingPlan::multiplier1);

    // The LFOs come first in the fixed order. They take a loop of their own, which the
    // compiler keeps tight for a cycle of LFOs alone.
    const uint32_t lfoSteps = steps & ((uint32_t (1) << numLfos) - 1);
    const uint32_t moduleSteps = steps & ~lfoSteps;
    // LFO bits 1 and 3 give n from 1 to 3, skipping 2; with no LFO bits the range is 0 to -1, so
    // the loop is skipped.
    const int firstLfo = lfoSteps != 0 ? __builtin_ctz (lfoSteps) : 0;
    const int lastLfo = lfoSteps != 0 ? 31 - __builtin_clz (lfoSteps) : -1;

    for (int i = 0; i < num; ++i)
    {
        for (int n = firstLfo; n <= lastLfo; ++n)
            if ((lfoSteps & (uint32_t (1) << n)) != 0)
                lfoRuns[n].step (i);

        // The other steps in the fixed order: the lowest bit left, each time.
        for (uint32_t rest = moduleSteps; rest != 0; rest &= rest - 1)
        {
            // rest &= rest - 1 clears the lowest bit, so 0b10100 visits step 2, then step 4:
            // ascending, the fixed order.
            const int step = __builtin_ctz (rest);

            switch (step)
            {
                case RoutingPlan::buffer1:
                case RoutingPlan::buffer2:
                    bufferRuns[step - RoutingPlan::buffer1].step (i);
                    break;
                case RoutingPlan::filter1:
                case RoutingPlan::filter2:
                    if (inLanes[step - RoutingPlan::filter1])
                        lanes[step - RoutingPlan::filter1].step (i);
                    else
                        runStep (step, i, 1);
                    break;
                case RoutingPlan::crusher1:
                case RoutingPlan::crusher2:
                    if (crusherStepped[step - RoutingPlan::crusher1])
                        crusherRuns[step - RoutingPlan::crusher1].step (i);
                    else
                        runStep (step, i, 1);
                    break;
                case RoutingPlan::mixer1:
                case RoutingPlan::mixer2:
                case RoutingPlan::mixer3:
                case RoutingPlan::mixer4:
                    mixerRuns[step - RoutingPlan::mixer1].step (i);
                    break;
                case RoutingPlan::multiplier1:
                case RoutingPlan::multiplier2:
                    multiplierRuns[step - RoutingPlan::multiplier1].step (i);
                    break;
                default:
                    // Steps without a Run record, such as the output stage, run over the single
                    // sample i.
                    runStep (step, i, 1);
                    break;
            }
        }
    }

    for (int f = 0; f < 2; ++f)
        if (inLanes[f])
            filters.endLanes (lanes[f]);
}
