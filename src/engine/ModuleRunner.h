#pragma once

#include "ChunkLines.h"
#include "ModuleBank.h"
#include "StretchPlanner.h"

/** What every module runner works with: the modules, the plan of the current stretch and
    the chunk's lines. A runner runs one kind of module over a run of samples of the
    chunk, reading its inputs and modulations where the plan says and writing its output
    into its own lines. */
class ModuleRunner
{
public:
    static constexpr int numChannels = ChunkLines::numChannels;
    static constexpr int chunkSize = ChunkLines::chunkSize;

    ModuleRunner (ModuleBank& moduleBank, const StretchPlanner& planner, ChunkLines& chunkLines)
        : modules (moduleBank), stretch (planner), lines (chunkLines)
    {
    }

protected:
    ModuleBank& modules;
    const StretchPlanner& stretch;
    ChunkLines& lines;
};
