#pragma once

#include "ChunkLines.h"
#include "StretchPlanner.h"

struct ModuleBank;

/** What every module kind runs with: the modules, the plan of the current stretch and
    the chunk's lines. A module kind runs its modules over a run of samples of the chunk,
    reading its inputs and modulations where the plan says and writing its output into its
    own lines. The bank is only declared here: it holds the modules' per-channel state,
    whose types the module kinds define. */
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
