#pragma once

#include "LaneFilter.h"
#include "ModuleRunner.h"

/** Runs a Filter on every channel of the chunk: with two channels, both channels' states
    side by side in lanes (LaneFilter), otherwise channel by channel. */
class FilterRunner : public ModuleRunner
{
public:
    static_assert (chunkSize <= LaneFilter::Ahead::maxSamples, "a chunk's modulated Filter settings fit ahead");

    using ModuleRunner::ModuleRunner;

    /** Filter f over samples i0 to i0 + num. */
    void run (int f, int i0, int num) noexcept;
    /** Both Filters over the chunk's first num samples in one loop, four recurrences side by
        side: for two channels, both Filters with a source and neither on a feedback path.
        Filter 1 runs first in every sample, so a Filter 2 that hears it still gets its
        current sample. */
    void runBoth (int num) noexcept;

    /** Fills lane in for Filter f: its lanes, lines, level and the stretch's routes. */
    void beginLanes (LaneFilter& lane, int f) noexcept;
    /** Stores the lanes back into the Filters. */
    void endLanes (LaneFilter& lane) noexcept;

private:
    /** Channel by channel: one channel, a single sample, or a Filter without a source. */
    void runSampleBySample (int f, int i0, int num) noexcept;
    void modulate (int f, int c, int i) noexcept;
    /** True when a moving setting of the lane follows source's current sample. */
    bool modulatedBy (const LaneFilter& lane, int source) noexcept;
    template <int numFilters>
    void runInLanes (const int* which, int i0, int num) noexcept;
};
