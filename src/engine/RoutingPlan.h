#pragma once

#include "../params/Source.h"
#include <array>
#include <cstddef>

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
        lfo1 = 0,
        lfo2,
        lfo3,
        lfo4,
        buffer1,
        buffer2,
        filter1,
        filter2,
        crusher1,
        crusher2,
        mixer1,
        mixer2,
        mixer3,
        mixer4,
        multiplier1,
        multiplier2,
        outputStage,
        numSteps
    };

    /** A run of steps: one step over the whole stretch, or several sample by sample. */
    struct Group
    {
        int first = 0, last = 0;
        bool perSample = false;
    };

    /** The step that writes source s; -1 for the input and for None (always there). */
    static int writerOf (int source) noexcept;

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
