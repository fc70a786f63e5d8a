#pragma once

#include "BufferRun.h"
#include "ModuleRunner.h"

/** Runs a Buffer on every channel of the chunk. */
class BufferRunner : public ModuleRunner
{
public:
    using ModuleRunner::ModuleRunner;

    /** Buffer b over samples i0 to i0 + num. */
    void run (int b, int i0, int num) noexcept;
    /** Buffer b with its settings of this stretch, for a loop that steps it sample by
        sample. */
    BufferRun bufferRun (int b) noexcept;

private:
    /** A Buffer none of whose settings is modulated in this stretch. */
    void runStill (int b, int i0, int num) noexcept;
    /** Two channels whose modulated settings follow the same lines on both. */
    void runPairMoving (int b, int i0, int num) noexcept;
};
