#pragma once

#include "MixerRun.h"
#include "ModuleRunner.h"

/** Runs the two-source modules, Mixers and Multipliers, on every channel of the chunk. */
class MixerRunner : public ModuleRunner
{
public:
    using ModuleRunner::ModuleRunner;

    /** Mixer m over samples i0 to i0 + num; only the last of them when nothing reads it
        in this stretch. */
    void runMixer (int m, int i0, int num) noexcept;
    /** Multiplier m over samples i0 to i0 + num; only the last of them when nothing reads
        it in this stretch. */
    void runMultiplier (int m, int i0, int num) noexcept;
    /** Mixer m, and Multiplier m, with their settings of this stretch, for a loop that
        steps them sample by sample. */
    MixerRun mixerRun (int m) noexcept;
    MixerRun multiplierRun (int m) noexcept;
};
