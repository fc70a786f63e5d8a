#include "StretchPlanner.h"
#include "../params/PluginParameter.h"
#include "ModuleBank.h"

using namespace ParamIndex;

namespace
{
constexpr int routingsPerModule = 3; // Buffers, Filters and Crushers, in turn

/** The module whose step hears routing k's source: its target's. */
constexpr ModuleId moduleOfRouting (int k)
{
    if (k < ModulationMatrix::dryWet)
        return nthModule (ModuleId::buffer1, k / routingsPerModule);

    if (k == ModulationMatrix::dryWet)
        return ModuleId::output;

    if (k < ModulationMatrix::mixerMix (0))
        return nthModule (ModuleId::lfo1, (k - ModulationMatrix::lfoWave (0)) / 2); // wave and rate

    return nthModule (ModuleId::mixer1, k - ModulationMatrix::mixerMix (0));
}

constexpr int stepOf (int k) { return ModuleRunOrder::stepOf (moduleOfRouting (k)); }

constexpr std::array<StretchPlanner::SourceRead, StretchPlanner::numReads> makeSourceReads()
{
    using P = StretchPlanner;
    std::array<P::SourceRead, P::numReads> reads {};

    for (int i = 0; i < 2; ++i)
    {
        reads[(size_t) P::bufferIn (i)] = { bufferInputSrc (i), RoutingPlan::buffer1 + i };
        reads[(size_t) P::filterIn (i)] = { filterInputSrc (i), RoutingPlan::filter1 + i };
        reads[(size_t) P::crusherIn (i)] = { crusherInputSrc (i), RoutingPlan::crusher1 + i };
        reads[(size_t) P::multiplierAIn (i)] = { multiplierSourceA (i), RoutingPlan::multiplier1 + i };
        reads[(size_t) P::multiplierBIn (i)] = { multiplierSourceB (i), RoutingPlan::multiplier1 + i };
    }

    reads[P::wetIn] = { Dry_Wet_InputSrc, RoutingPlan::outputStage };

    for (int m = 0; m < numMixers; ++m)
    {
        reads[(size_t) P::mixerAIn (m)] = { mixerSourceA (m), RoutingPlan::mixer1 + m };
        reads[(size_t) P::mixerBIn (m)] = { mixerSourceB (m), RoutingPlan::mixer1 + m };
    }

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
        reads[(size_t) (P::numInputReads + k)] = { ParameterTable::modulationSourceIndex (ModRouting (k)), stepOf (k) };

    return reads;
}

constexpr auto sourceReads = makeSourceReads();
} // namespace

const StretchPlanner::SourceRead& StretchPlanner::sourceRead (int r) noexcept { return sourceReads[(size_t) r]; }

StretchPlanner::RoutingKey StretchPlanner::readRoutingKey (const ModuleBank& modules) noexcept
{
    RoutingKey key;

    for (int r = 0; r < numInputReads; ++r)
        key.sources[(size_t) r] = modules.params[sourceReads[(size_t) r].selector].getWholeValue();

    // Filters and Crushers without a source stand still; the block's setting decides.
    for (int i = 0; i < 2; ++i)
    {
        key.frozen[(size_t) i] = modules.settings.whole (filterInputSrc (i)) == Src_None;
        key.frozen[(size_t) (2 + i)] = modules.settings.whole (crusherInputSrc (i)) == Src_None;
    }

    for (int j = 0; j < modules.matrix.getNumActive(); ++j)
    {
        const int k = modules.matrix.getActive (j);
        key.active[(size_t) k] = true;
        key.modulationSources[(size_t) k] = modules.params[sourceReads[(size_t) (numInputReads + k)].selector].getWholeValue();
    }

    return key;
}

void StretchPlanner::setLines (std::array<const float*, numChannels>& both, int step, int source, bool channelZeroOnly) noexcept
{
    const int s = source > 0 && source < numSources ? source : (int) Src_None;
    heard[(size_t) s] = true;
    const int back = plan.addRead (step, s) ? 1 : 0;
    cycleOrder.addRead (step, s);
    both[0] = chunk.line (0, s) - back;
    both[1] = chunk.line (channelZeroOnly || isLfoSource (s) ? 0 : 1, s) - back;
}

void StretchPlanner::planRouting (const RoutingKey& key) noexcept
{
    plan.clear();
    cycleOrder.clear();
    frozen = key.frozen;
    heard = {};
    active = key.active;
    numActiveRoutes = 0;

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
        if (active[(size_t) k])
            activeRoutes[(size_t) numActiveRoutes++] = k;

    for (int r = 0; r < numInputReads; ++r)
    {
        // A module that stands still reads nothing.
        const bool stands = (r == filterIn (0) && filterFrozen (0)) || (r == filterIn (1) && filterFrozen (1))
                            || (r == crusherIn (0) && crusherFrozen (0)) || (r == crusherIn (1) && crusherFrozen (1));

        if (! stands)
            setLines (inputs[(size_t) r], sourceReads[(size_t) r].step, key.sources[(size_t) r], false);
    }

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
    {
        if (! active[(size_t) k])
            continue;

        // The LFOs run in channel 0's pass, so their modulations read channel 0.
        const int step = sourceReads[(size_t) (numInputReads + k)].step;
        setLines (routes[(size_t) k].line, step, key.modulationSources[(size_t) k], step <= RoutingPlan::lfo4);
    }

    plan.build();
    cycleOrder.build (plan);
}

void StretchPlanner::planStretch (const ModuleBank& modules) noexcept
{
    // Nothing on this thread changes a parameter during a stretch, so what the loop reads
    // from the records at the moment of use is taken once here. Planning costs about as
    // much as a few samples, so a stretch routed as the one before keeps its plan. The key
    // comes from the records, the block settings and the active modulations (which follow
    // the settings): with no value stored into a record and no settings changed since it
    // was read, it has not changed either.
    const uint64_t stored = PluginParameter::valuesStored(); // before the records are read

    if (! hasPlan || stored != keyReadAtStored || modules.settings.getGeneration() != keyReadAtGeneration)
    {
        const auto key = readRoutingKey (modules);
        keyReadAtStored = stored;
        keyReadAtGeneration = modules.settings.getGeneration();

        if (! hasPlan || ! (key == plannedFor))
        {
            planRouting (key);
            plannedFor = key;
            hasPlan = true;
        }
    }

    // The sweeps follow their targets' current values in every stretch; a synced LFO rate
    // sweeps around its synced-rate parameter.
    for (int j = 0; j < numActiveRoutes; ++j)
    {
        const int k = activeRoutes[(size_t) j];
        routes[(size_t) k].sweep = modules.matrix.sweep (k, modules.settings);
    }
}
