/*
 * Turns each step's furthest feedback reach into groups, once clear() and the reads are done. A
 * step without an edge forms a group of its own.
 */
#include "RoutingPlan.h"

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

            // With reach[8] = 10 and reach[9] = 12, the group grows to span steps 8 to 12.
            for (int inner = step + 1; inner <= group.last; ++inner)
                if (reach[(size_t) inner] > group.last)
                    group.last = reach[(size_t) inner];
        }

        groups[(size_t) numGroups++] = group;
        step = group.last + 1;
    }
}
