#include "RoutingPlan.h"

int RoutingPlan::writerOf (int source) noexcept
{
    switch (source)
    {
        case Src_Buffer1:
            return buffer1;
        case Src_Buffer2:
            return buffer2;
        case Src_Filter1:
            return filter1;
        case Src_Filter2:
            return filter2;
        case Src_Crusher1:
            return crusher1;
        case Src_Crusher2:
            return crusher2;
        case Src_Lfo1:
            return lfo1;
        case Src_Lfo2:
            return lfo2;
        case Src_Lfo3:
            return lfo3;
        case Src_Lfo4:
            return lfo4;
        case Src_Mixer1:
            return mixer1;
        case Src_Mixer2:
            return mixer2;
        case Src_Mixer3:
            return mixer3;
        case Src_Mixer4:
            return mixer4;
        case Src_Multiplier1:
            return multiplier1;
        case Src_Multiplier2:
            return multiplier2;
        default:
            return -1;
    }
}

void RoutingPlan::clear() noexcept
{
    reach.fill (-1);
    numGroups = 0;
}

void RoutingPlan::build() noexcept
{
    numGroups = 0;

    for (int step = 0; step < numSteps;)
    {
        Group group { step, step, false };

        if (reach[(size_t) step] >= step)
        {
            // Every step inside the span may reach further still.
            group.perSample = true;
            group.last = reach[(size_t) step];

            for (int inner = step + 1; inner <= group.last; ++inner)
                if (reach[(size_t) inner] > group.last)
                    group.last = reach[(size_t) inner];
        }

        groups[(size_t) numGroups++] = group;
        step = group.last + 1;
    }
}
