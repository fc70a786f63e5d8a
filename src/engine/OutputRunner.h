#pragma once

#include "ModuleRunner.h"

/** Runs the output stage on every channel of the chunk, into the host's channels. */
class OutputRunner : public ModuleRunner
{
public:
    using ModuleRunner::ModuleRunner;

    /** Samples i0 to i0 + num of the chunk. */
    void run (int i0, int num) noexcept;
};
