#pragma once

#include "../params/ModuleId.h"
#include "../params/Source.h"
#include <array>
#include <cstddef>

namespace ModuleRunOrder
{
/** The modules in the order a stretch runs them: the LFOs, which read no audio, first,
    and the Output, which hears everything, last. */
inline constexpr std::array<ModuleId, numModules> modules {
    ModuleId::lfo1,
    ModuleId::lfo2,
    ModuleId::lfo3,
    ModuleId::lfo4,
    ModuleId::buffer1,
    ModuleId::buffer2,
    ModuleId::filter1,
    ModuleId::filter2,
    ModuleId::crusher1,
    ModuleId::crusher2,
    ModuleId::mixer1,
    ModuleId::mixer2,
    ModuleId::mixer3,
    ModuleId::mixer4,
    ModuleId::multiplier1,
    ModuleId::multiplier2,
    ModuleId::output
};

/** A module's place in that order. */
constexpr int stepOf (ModuleId module)
{
    for (int step = 0; step < numModules; ++step)
        if (modules[(size_t) step] == module)
            return step;

    return -1;
}

static_assert (
    []
    {
        for (int module = 0; module < numModules; ++module)
            if (stepOf (ModuleId (module)) < 0)
                return false;

        return true;
    }(),
    "every module runs in one step");

/** The step that writes each source; -1 for None and the Input. */
inline constexpr auto writers = []
{
    std::array<int, numSources> steps {};

    for (int source = 0; source < numSources; ++source)
    {
        const auto module = moduleOfSource (source);
        steps[(size_t) source] = module ? stepOf (*module) : -1;
    }

    return steps;
}();
} // namespace ModuleRunOrder

/** The running order of one stretch of samples, derived from what every step reads.

    The steps run in a fixed order. A step that reads a source written by itself or by a
    later step hears that source's previous sample: a one-sample feedback edge. Steps
    that take part in no such edge can each run over the whole stretch, one after the
    other, because everything they read is final by then. The steps from a feedback
    edge's reader to its writer run sample by sample together, in the fixed order, with
    overlapping spans joined into one group; the numbers are then those of the plain
    per-sample loop. */
class RoutingPlan
{
public:
    enum Step
    {
        lfo1 = ModuleRunOrder::stepOf (ModuleId::lfo1),
        lfo2 = ModuleRunOrder::stepOf (ModuleId::lfo2),
        lfo3 = ModuleRunOrder::stepOf (ModuleId::lfo3),
        lfo4 = ModuleRunOrder::stepOf (ModuleId::lfo4),
        buffer1 = ModuleRunOrder::stepOf (ModuleId::buffer1),
        buffer2 = ModuleRunOrder::stepOf (ModuleId::buffer2),
        filter1 = ModuleRunOrder::stepOf (ModuleId::filter1),
        filter2 = ModuleRunOrder::stepOf (ModuleId::filter2),
        crusher1 = ModuleRunOrder::stepOf (ModuleId::crusher1),
        crusher2 = ModuleRunOrder::stepOf (ModuleId::crusher2),
        mixer1 = ModuleRunOrder::stepOf (ModuleId::mixer1),
        mixer2 = ModuleRunOrder::stepOf (ModuleId::mixer2),
        mixer3 = ModuleRunOrder::stepOf (ModuleId::mixer3),
        mixer4 = ModuleRunOrder::stepOf (ModuleId::mixer4),
        multiplier1 = ModuleRunOrder::stepOf (ModuleId::multiplier1),
        multiplier2 = ModuleRunOrder::stepOf (ModuleId::multiplier2),
        outputStage = ModuleRunOrder::stepOf (ModuleId::output),
        numSteps = numModules
    };

    /** A run of steps: one step over the whole stretch, or several sample by sample. */
    struct Group
    {
        int first = 0, last = 0;
        bool perSample = false;
    };

    /** The step that writes source s; -1 for the input and for None (always there). */
    static int writerOf (int source) noexcept { return source >= 0 && source < numSources ? ModuleRunOrder::writers[(size_t) source] : -1; }

    /** Forgets every read. */
    void clear() noexcept;

    /** Notes that the step reads source s (a number from 0 to 17). Returns true when the
        read is a feedback edge, that is when it gets the source's previous sample. */
    bool addRead (int step, int source) noexcept
    {
        const int writer = writerOf (source);

        if (writer < step)
            return false;

        if (writer > reach[(size_t) step])
            reach[(size_t) step] = writer;

        return true;
    }

    /** Forms the groups from the reads noted since clear(). */
    void build() noexcept;

    int getNumGroups() const noexcept { return numGroups; }
    const Group& getGroup (int g) const noexcept { return groups[(size_t) g]; }

private:
    std::array<int, numSteps> reach {}; // the furthest step a feedback edge of this step reaches, or -1
    std::array<Group, numSteps> groups {};
    int numGroups = 0;
};
