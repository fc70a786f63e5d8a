/*
 * Decides whether the end of the chain is in its plain form and, when it is, runs both Crushers,
 * Mixer 1 and the output stage on each channel through one kernel call. run() checks nothing
 * itself, so it relies on applies() having returned true for the current plan.
 */
#include "PlainTailRunner.h"
#include "ChunkKernels.h"
#include "FloatBits.h"

using namespace ParamIndex;

bool PlainTailRunner::applies() const noexcept
{
    const auto& plan = stretch.getPlan();

    // A per-sample group means a feedback edge somewhere in the stretch, which a single pass over
    // the chunk cannot follow.
    for (int g = 0; g < plan.getNumGroups(); ++g)
        if (plan.getGroup (g).perSample)
            return false;

    if (! crusherPlain (0) || ! crusherPlain (1) || stretch.isActive (ModulationMatrix::mixerMix (0)) || stretch.isActive (ModulationMatrix::dryWet))
        return false;

    // Pointers are compared, so a read that is shifted one sample back for feedback fails here, as
    // does any other source.
    for (int c = 0; c < lines.numUsed; ++c)
        if (stretch.input (StretchPlanner::mixerAIn (0))[(size_t) c] != lines.line (c, Src_Crusher1)
            || stretch.input (StretchPlanner::mixerBIn (0))[(size_t) c] != lines.line (c, Src_Crusher2)
            || stretch.input (StretchPlanner::wetIn)[(size_t) c] != lines.line (c, Src_Mixer1))
            return false;

    return true;
}

bool PlainTailRunner::crusherPlain (int n) const noexcept
{
    if (stretch.crusherFrozen (n) || stretch.isActive (ModulationMatrix::crusherBits (n)) || stretch.isActive (ModulationMatrix::crusherRate (n))
        || stretch.isActive (ModulationMatrix::crusherMix (n)))
        return false;

    // A mix of +0 exactly (not -0): the open Crusher gives its input plus 0.
    if (bitsOf (modules.settings.normalised (crusherMix (n))) != 0)
        return false;

    // The Crusher must be open on every used channel, not only on channel 0.
    for (int c = 0; c < lines.numUsed; ++c)
        if (! modules.isCrusherOpen (n, c))
            return false;

    return true;
}

void PlainTailRunner::run (int num) noexcept
{
    // The levels, mix, Dry/Wet and gain hold for the whole chunk; only the line pointers change
    // per channel.
    ChunkKernels::PlainTail tail {};
    tail.crushLevel[0] = modules.settings.normalised (crusherInputLevel (0));
    tail.crushLevel[1] = modules.settings.normalised (crusherInputLevel (1));
    tail.mixAmount = modules.settings.normalised (mixerMix (0));
    tail.level = modules.settings.normalised (Dry_Wet_InputLevel);
    tail.dryWet = modules.settings.normalised (Dry_Wet);
    tail.gain = modules.output.getGain();

    for (int c = 0; c < lines.numUsed; ++c)
    {
        tail.src[0] = stretch.input (StretchPlanner::crusherIn (0))[(size_t) c];
        tail.src[1] = stretch.input (StretchPlanner::crusherIn (1))[(size_t) c];
        tail.crushed[0] = lines.line (c, Src_Crusher1);
        tail.crushed[1] = lines.line (c, Src_Crusher2);
        tail.mixed = lines.line (c, Src_Mixer1);
        tail.dry = lines.line (c, Src_Input);
        tail.out = lines.host[c] + lines.hostPosition;
        ChunkKernels::crushMixOutput (tail, num);
    }
}
