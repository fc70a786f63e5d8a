#pragma once

#include "ChunkLines.h"
#include "CycleOrder.h"
#include "ModulationMatrix.h"
#include "ModulationRoute.h"
#include "RoutingPlan.h"
#include <array>
#include <cstdint>

struct ModuleBank;

/** Plans a stretch: a run of samples during which no parameter changes on the audio
    thread. It reads the source selectors once, works out where every module input and
    every active modulation reads its source (its line, or one sample back on a feedback
    edge) and which steps run sample by sample together (RoutingPlan). A stretch routed as
    the one before keeps its plan; the modulations' sweeps follow their targets' current
    values in every stretch. */
class StretchPlanner
{
public:
    static constexpr int numChannels = ChunkLines::numChannels;

    /** The module inputs a stretch reads, each from one line per channel. */
    enum InputRead
    {
        buffer1In,
        buffer2In,
        filter1In,
        filter2In,
        crusher1In,
        crusher2In,
        wetIn,
        mixer1AIn,
        mixer1BIn,
        mixer2AIn,
        mixer2BIn,
        mixer3AIn,
        mixer3BIn,
        mixer4AIn,
        mixer4BIn,
        multiplier1AIn,
        multiplier1BIn,
        multiplier2AIn,
        multiplier2BIn,
        numInputReads
    };

    static constexpr int bufferIn (int b) { return buffer1In + b; }
    static constexpr int filterIn (int f) { return filter1In + f; }
    static constexpr int crusherIn (int n) { return crusher1In + n; }
    static constexpr int mixerAIn (int m) { return mixer1AIn + 2 * m; }
    static constexpr int mixerBIn (int m) { return mixer1BIn + 2 * m; }
    static constexpr int multiplierAIn (int m) { return multiplier1AIn + 2 * m; }
    static constexpr int multiplierBIn (int m) { return multiplier1BIn + 2 * m; }

    /** A parameter that names a source, and the step of the fixed order that reads it. */
    struct SourceRead
    {
        int selector, step;
    };

    /** Every source selector: the module inputs (by InputRead), then the source of each
        modulation routing (by routing number). */
    static constexpr int numReads = numInputReads + ModulationMatrix::numTargets;
    static const SourceRead& sourceRead (int r) noexcept;

    /** lines: the chunk lines the plan points into. */
    explicit StretchPlanner (ChunkLines& lines) : chunk (lines) {}
    StretchPlanner (const StretchPlanner&) = delete;
    StretchPlanner& operator= (const StretchPlanner&) = delete;

    /** At the start of a stretch: plans it anew if its routing changed, and refreshes the
        sweeps. */
    void planStretch (const ModuleBank& modules) noexcept;

    const RoutingPlan& getPlan() const noexcept { return plan; }
    /** The order of work inside the plan's sample-by-sample groups. */
    const CycleOrder& getCycleOrder() const noexcept { return cycleOrder; }
    /** Where an input read (an InputRead) finds its source, per channel. */
    const std::array<const float*, numChannels>& input (int read) const noexcept { return inputs[(size_t) read]; }
    bool isActive (int k) const noexcept { return active[(size_t) k]; }
    /** True when a module input or an active modulation reads source s in this stretch;
        a source nothing reads needs only its state and its last sample kept. */
    bool isHeard (int s) const noexcept { return heard[(size_t) s]; }
    /** Every routing's flag and route in this stretch, for the modulation snapshot. */
    const std::array<bool, ModulationMatrix::numTargets>& activeRoutings() const noexcept { return active; }
    const std::array<ModulationRoute, ModulationMatrix::numTargets>& allRoutes() const noexcept { return routes; }
    const ModulationRoute& route (int k) const noexcept { return routes[(size_t) k]; }
    /** Routing k's modulated values for samples i0 to i0 + num of channel c, worked out
        ahead into values (four at a time); null when k does not move in this stretch. */
    const float* valuesAhead (int k, int c, int i0, int num, float* values) const noexcept
    {
        if (! active[(size_t) k])
            return nullptr;

        routes[(size_t) k].values (c, i0, num, values);
        return values;
    }
    /** True when routing k reads the same line on both channels (an LFO's), so that its
        values are the same on both. */
    bool sameOnBothChannels (int k) const noexcept { return routes[(size_t) k].line[0] == routes[(size_t) k].line[1]; }
    /** A Filter or Crusher without a source (by the block's setting) stands still. */
    bool filterFrozen (int f) const noexcept { return frozen[(size_t) f]; }
    bool crusherFrozen (int n) const noexcept { return frozen[(size_t) (2 + n)]; }

private:
    /** What a stretch's plan is built from, each value read once: the source selectors,
        which Filters and Crushers stand still and the source of each active modulation.
        Equal keys give equal plans. */
    struct RoutingKey
    {
        std::array<int, numInputReads> sources {}; // the selector behind each input read
        std::array<bool, 4> frozen {}; // Filters, then Crushers
        std::array<bool, ModulationMatrix::numTargets> active {};
        std::array<int, ModulationMatrix::numTargets> modulationSources {}; // 0 where inactive

        bool operator== (const RoutingKey& other) const noexcept
        {
            return sources == other.sources && frozen == other.frozen && active == other.active && modulationSources == other.modulationSources;
        }
    };

    static RoutingKey readRoutingKey (const ModuleBank& modules) noexcept;
    void planRouting (const RoutingKey& key) noexcept;
    /** Where step reads source s for each channel: its line, one sample back on a
        feedback edge; channel 0's for both when channelZeroOnly. */
    void setLines (std::array<const float*, numChannels>& both, int step, int source, bool channelZeroOnly) noexcept;

    ChunkLines& chunk;
    RoutingKey plannedFor;
    bool hasPlan = false;
    // What the key was last read at: PluginParameter::valuesStored() before the read and
    // the block settings' generation. With neither moved, the key is the same.
    uint64_t keyReadAtStored = 0, keyReadAtGeneration = 0;
    RoutingPlan plan;
    CycleOrder cycleOrder;
    std::array<bool, 4> frozen {};
    std::array<bool, numSources> heard {};
    std::array<std::array<const float*, numChannels>, numInputReads> inputs {};
    std::array<bool, ModulationMatrix::numTargets> active {};
    std::array<int, ModulationMatrix::numTargets> activeRoutes {}; // the active routings, lowest first
    int numActiveRoutes = 0;
    std::array<ModulationRoute, ModulationMatrix::numTargets> routes {};
};
