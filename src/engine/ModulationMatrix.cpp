/*
 * Per-block bookkeeping for the routings. The constructor maps each routing to its target
 * parameter once; prepare() records depths, active flags and the targets' range extremes; sweep()
 * picks which parameter's value and range a routing swings around.
 */
#include "ModulationMatrix.h"
#include "../params/PluginParameter.h"
#include "BlockSettings.h"

ModulationMatrix::ModulationMatrix (const PluginParameter* parameters)
    : params (parameters)
{
    for (int k = 0; k < numTargets; ++k)
        targetIndex[(size_t) k] = ParameterTable::modulationTarget (ModRouting (k));
}

void ModulationMatrix::prepare (const BlockSettings& settings) noexcept
{
    numActive = 0;

    for (int k = 0; k < numTargets; ++k)
    {
        depth[(size_t) k] = settings.normalised (ParameterTable::modulationDepthIndex (ModRouting (k)));
        // A routing is active only with a non-zero depth and a source whole value other than 0.
        active[(size_t) k] = depth[(size_t) k] != 0.0f && settings.whole (ParameterTable::modulationSourceIndex (ModRouting (k))) != 0;

        // Filled as k rises, so the active list stays in ascending order.
        if (active[(size_t) k])
            activeRoutings[(size_t) numActive++] = k;

        // A record's range never changes while audio runs, so its extremes and middle are
        // worked out here rather than at every use.
        const auto& target = params[targetIndex[(size_t) k]];
        minValues[(size_t) k] = target.getMinValue();
        maxValues[(size_t) k] = target.getMaxValue();
        midValues[(size_t) k] = middleOf (minValues[(size_t) k], maxValues[(size_t) k]);
    }
}

int ModulationMatrix::movedParameter (int k, const BlockSettings& settings) noexcept
{
    const int sync = ParameterTable::modulationSyncSwitch (ModRouting (k));
    return ParameterTable::modulatedParameter (ModRouting (k), sync >= 0 && settings.flag (sync));
}

ModulationMatrix::Sweep ModulationMatrix::sweep (int k, const BlockSettings& settings) const noexcept
{
    const int moved = movedParameter (k, settings);
    // Only the routing's own target has cached extremes; any other moved parameter has its range
    // read fresh in sweepAround.
    return moved == targetIndex[(size_t) k] ? sweep (k) : sweepAround (k, moved);
}
