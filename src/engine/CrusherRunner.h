#pragma once

#include "CrusherChunk.h"
#include "CrusherRun.h"
#include "ModuleRunner.h"

/** Runs a Crusher on every channel of the chunk. */
class CrusherRunner : public ModuleRunner
{
public:
    static_assert (chunkSize <= CrusherChunk::maxSamples, "a chunk fits a Crusher's run");

    using ModuleRunner::ModuleRunner;

    /** Crusher n over samples i0 to i0 + num. */
    void run (int n, int i0, int num) noexcept;
    /** Crusher n, which has a source, with its settings of this stretch, for a loop that
        steps it sample by sample. */
    CrusherRun crusherRun (int n) noexcept;
};
