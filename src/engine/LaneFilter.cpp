/*
 * Prepares a lane Filter's modulated settings ahead of a run, and tells whether its moving routes
 * read a given source's lines.
 */
#include "LaneFilter.h"
#include <algorithm>

void LaneFilter::fillAhead (Ahead& values, int i0, int num) noexcept
{
    // Slots follow the Ahead order. A null slot's rows are left unfilled, and step() never reads
    // them because it checks the same flags.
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
    // setting() subtracts this, so sample i0 + 3 reads entry 3.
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
