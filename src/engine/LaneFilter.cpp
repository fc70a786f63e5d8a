#include "LaneFilter.h"

void LaneFilter::fillAhead (Ahead& values, int i0, int num) noexcept
{
    const ModulationRoute* moving[] = { morphMoves ? &morph : nullptr, cutoffMoves ? &cutoff : nullptr, resonanceMoves ? &resonance : nullptr };

    for (int s = 0; s < 3; ++s)
        if (moving[s] != nullptr)
            for (int c = 0; c < numChannels; ++c)
                moving[s]->values (c, i0, num, values.values[s][c]);

    ahead = &values;
    aheadFirst = i0;
}

bool LaneFilter::modulatedBy (const float* const* sourceLines) const noexcept
{
    const ModulationRoute* moving[] = { morphMoves ? &morph : nullptr, cutoffMoves ? &cutoff : nullptr, resonanceMoves ? &resonance : nullptr };

    for (const ModulationRoute* route : moving)
        if (route != nullptr)
            for (int c = 0; c < numChannels; ++c)
                if (route->line[(size_t) c] == sourceLines[c])
                    return true;

    return false;
}
