/*
 * For each used channel, blends the Input line with the wet source line, applies the output gain
 * and writes samples i0 to i0 + num into the host channel at its current position. A modulated
 * Dry/Wet comes per sample from the stretch; otherwise the block's setting is used.
 */
#include "OutputRunner.h"
#include "ModuleBank.h"
#include "ChunkKernels.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

void OutputRunner::run (int i0, int num) noexcept
{
    const float level = modules.settings.normalised (Dry_Wet_InputLevel);
    const float dryWet = modules.settings.normalised (Dry_Wet);
    float percentAhead[chunkSize];
    // Kept across channels so that channel 1 can reuse channel 0's values; null selects the fixed
    // Dry/Wet.
    const float* percent = nullptr;

    for (int c = 0; c < lines.numUsed; ++c)
    {
        const float* dry = lines.line (c, Src_Input);
        const float* src = stretch.input (StretchPlanner::wetIn)[(size_t) c];
        float* result = lines.host[c] + lines.hostPosition;

        // Channel 1 keeps channel 0's values when both read the same line.
        if (c == 0 || ! stretch.sameOnBothChannels (ModulationMatrix::dryWet))
            percent = stretch.valuesAhead (ModulationMatrix::dryWet, c, i0, num, percentAhead);

        if (percent != nullptr)
            ChunkKernels::outputVarying (dry + i0, src + i0, level, percent, modules.output.getGain(), result + i0, num);
        else
            ChunkKernels::outputFixed (dry + i0, src + i0, level, dryWet, modules.output.getGain(), result + i0, num);
    }
}
