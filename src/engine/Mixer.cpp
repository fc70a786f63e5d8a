#include "Mixer.h"
#include "ModuleBank.h"
#include <algorithm>

using namespace ParamIndex;

void Mixer::run (int m, int i0, int num) noexcept
{
    // An output that nothing reads in this stretch needs only its last sample of the
    // stretch, which the slots keep for the next one (in between, the line's entry -1 and
    // the slot go unread); the per-sample step works it out as the kernels do (two
    // silent lines mix to the 0 filled in below).
    if (num > 0 && ! stretch.isHeard (mixerSource (m)))
    {
        if (lines.lastOfStretch)
            sampleRun (m).step (i0 + num - 1);

        return;
    }
    const int mixK = ModulationMatrix::mixerMix (m);
    const float amount = modules.settings.normalised (mixerMix (m));
    float percentAhead[chunkSize];
    const float* percent = nullptr;

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* a = stretch.input (StretchPlanner::mixerAIn (m))[(size_t) c];
        const float* b = stretch.input (StretchPlanner::mixerBIn (m))[(size_t) c];
        float* out = lines.line (c, mixerSource (m));

        // Channel 1 keeps channel 0's values when both read the same line.
        if (c == 0 || ! stretch.sameOnBothChannels (mixK))
            percent = stretch.valuesAhead (mixK, c, i0, num, percentAhead);

        // Nothing to mix: (1 - mix) * 0 + mix * 0 is 0 for every mix.
        if (percent == nullptr && a == lines.line (c, Src_None) && b == a)
            std::fill (out + i0, out + i0 + num, 0.0f);
        else if (percent != nullptr)
            ChunkKernels::blendVarying (a + i0, b + i0, percent, out + i0, num);
        else
            ChunkKernels::blend (a + i0, b + i0, amount, out + i0, num);
    }
}

Mixer::Run Mixer::sampleRun (int m) noexcept
{
    Run run;
    run.numUsed = lines.numUsed;
    run.amount = modules.settings.normalised (mixerMix (m));
    run.mixMoves = stretch.isActive (ModulationMatrix::mixerMix (m));
    run.mix = stretch.route (ModulationMatrix::mixerMix (m));

    for (int c = 0; c < numChannels; ++c)
    {
        run.a[c] = stretch.input (StretchPlanner::mixerAIn (m))[(size_t) c];
        run.b[c] = stretch.input (StretchPlanner::mixerBIn (m))[(size_t) c];
        run.out[c] = lines.line (c, mixerSource (m));
    }

    return run;
}
