#pragma once

#include "RoutingPlan.h"
#include <array>
#include <cstdint>

/** The order of work inside the sample-by-sample groups of a RoutingPlan.

    A group spans every step from a feedback edge's reader to its writer, but only the
    steps on a cycle of reads (a step that hears itself, or steps that hear each other)
    need to run sample by sample together. The others can each run over the whole chunk,
    as long as every step runs after the steps it hears, whether it hears their current
    sample or their previous one: a step that hears a later step's previous sample finds
    all of it in the line once that step has run over the chunk. Each group becomes a
    list of parts: a single step over the chunk, or a cycle whose steps run sample by
    sample together in the fixed order. */
class CycleOrder
{
public:
    static constexpr int numSteps = RoutingPlan::numSteps;

    /** Steps as bits: bit s is step s. */
    struct Part
    {
        uint32_t steps = 0;
        bool perSample = false;
    };

    /** Forgets every read. */
    void clear() noexcept;
    /** Notes that step hears source (its current or its previous sample). */
    void addRead (int step, int source) noexcept;
    /** Orders the steps of each of plan's sample-by-sample groups, from the reads noted
        since clear(). */
    void build (const RoutingPlan& plan) noexcept;

    /** The parts of group g of the plan (a sample-by-sample group), in running order. */
    int getNumParts (int g) const noexcept { return numParts[(size_t) g]; }
    const Part& getPart (int g, int p) const noexcept { return parts[(size_t) g][(size_t) p]; }

private:
    void orderGroup (int g, const RoutingPlan::Group& group) noexcept;

    std::array<uint32_t, numSteps> heard {}; // bit w: the step hears step w
    std::array<std::array<Part, numSteps>, numSteps> parts {};
    std::array<int, numSteps> numParts {};
};
