#pragma once

#include "LfoRun.h"
#include "ModuleBank.h"
#include "ModuleRunner.h"

/** Runs the LFOs into their lines (channel 0 only: an LFO is shared by both channels). */
class LfoRunner : public ModuleRunner
{
public:
    using ModuleRunner::ModuleRunner;

    static constexpr int numLfos = ModuleBank::numLfos;

    /** LFO n over samples i0 to i0 + num; one that nothing reads in this stretch only
        moves on and writes its last sample. */
    void run (int n, int i0, int num) noexcept;
    /** The four LFOs over the chunk's first num samples, side by side: only when none of
        them is modulated and none reads a later step. Those that nothing reads only move
        on and write their last sample. */
    void runSideBySide (int num) noexcept;
    /** LFO n over a run of samples, with its settings of this stretch, for a loop that
        steps it sample by sample. */
    LfoRun lfoRun (int n) noexcept;
};
