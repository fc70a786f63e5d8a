#pragma once

#include "BitQuantiser.h"
#include "BlockSettings.h"
#include "CrusherChunk.h"
#include "LaneFilter.h"
#include "Lfo.h"
#include "LfoRun.h"
#include "LoopBuffer.h"
#include "ModulationMatrix.h"
#include "ModulationRoute.h"
#include "ModulationSnapshot.h"
#include "MorphFilter.h"
#include "OutputStage.h"
#include "RateReducer.h"
#include "RoutingPlan.h"
#include "SignalSlots.h"
#include <array>
#include <cstdint>

class PluginParameter;

/** The signal engine: every module, the LFOs and the routing. Plain C++ so that it can be
    tested and measured without a host.

    The numbers are those of one per-sample loop in a fixed order: per sample and
    channel, LFOs (channel 0 only), Buffer 1 and 2, Filter 1 and 2, Crusher 1 and 2,
    Mixers 1 to 4, Multipliers 1 and 2, output stage. A module reading a source that runs
    later in that order gets its previous sample, so every patch runs, however cyclic.

    How they are worked out: each call of process() is one stretch with fixed routing. At
    its start the engine takes the source selectors and the modulation bases from the
    records and plans the stretch (RoutingPlan): modules on no feedback path run one after
    the other over chunks of the stretch, both channels together; those on a feedback
    path run sample by sample together. Every module writes its output into a line of the
    chunk, one per source and channel, that later modules and modulations read. */
class Engine
{
public:
    static constexpr int numChannels = SignalSlots::numChannels;
    static constexpr int numLfos = 4;
    /** Samples per chunk: the lines of a chunk stay in the first-level cache. */
    static constexpr int chunkSize = 64;
    static_assert (chunkSize <= LaneFilter::Ahead::maxSamples, "a chunk's modulated Filter settings fit ahead");
    static_assert (chunkSize <= CrusherChunk::maxSamples, "a chunk fits a Crusher's run");

    /** parameters: the 132 records, read once per block and, for source selectors and
        modulation bases, at the start of every stretch. */
    explicit Engine (const PluginParameter* parameters);
    // The plan points into this engine's own lines.
    Engine (const Engine&) = delete;
    Engine& operator= (const Engine&) = delete;

    /** Takes a new sample rate (resizing the Buffer stores, so it may allocate) and
        clears the Buffers, Filters and hold cycles. */
    void prepare (double sampleRate);
    void flipAntiDenormal() noexcept { antiDenormal = -antiDenormal; }
    /** The per-block refresh: parameter copies, module and LFO base settings. */
    void beginBlock (float tempo) noexcept;
    /** Runs samples [start, start + num) of the first one or two channels in place: one
        stretch, during which no parameter changes on this thread. */
    void process (float* const* channels, int numHostChannels, int start, int num) noexcept;
    /** A note message on MIDI channel 1 to 4 (lfoIndex 0 to 3); velocity 0 is a note-off. */
    void handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept;

    /** Hands the snapshot what the active modulations gave their modules at the last
        sample processed; called at the end of a block. */
    void publishModulation (ModulationSnapshot& snapshot) const noexcept
    {
        snapshot.publish (active, routes, lastChunkLength - 1, settings);
    }

    /** Refills the LFOs' random tables from seeds derived from this one. */
    void seedRandomTables (int64_t seed) noexcept;

    double getSampleRate() const noexcept { return engineSampleRate; }
    float getAntiDenormal() const noexcept { return antiDenormal; }
    float getTempo() const noexcept { return tempo; }
    const SignalSlots& getSlots() const noexcept { return slots; }
    const BlockSettings& getSettings() const noexcept { return settings; }
    const LoopBuffer& getBuffer (int b, int c) const noexcept { return buffers[(size_t) b][(size_t) c]; }
    const MorphFilter& getFilter (int f, int c) const noexcept { return filters[(size_t) f][(size_t) c]; }
    const BitQuantiser& getQuantiser (int n, int c) const noexcept { return quantisers[(size_t) n][(size_t) c]; }
    const RateReducer& getHold (int n, int c) const noexcept { return holds[(size_t) n][(size_t) c]; }
    const Lfo& getLfo (int n) const noexcept { return lfos[(size_t) n]; }
    int getHeldNote (int n) const noexcept { return heldNotes[(size_t) n]; }
    /** The plan of the last stretch. */
    const RoutingPlan& getPlan() const noexcept { return plan; }

private:
    template <typename T>
    using PerChannel = std::array<std::array<T, numChannels>, 2>; // [module][channel]

    /** The module inputs a stretch reads, each from one line per channel. */
    enum InputRead
    {
        bufferIn = 0, // 2
        filterIn = 2, // 2
        crusherIn = 4, // 2
        wetIn = 6,
        mixerAIn = 7, // 4
        mixerBIn = 11, // 4
        multiplierAIn = 15, // 2
        multiplierBIn = 17, // 2
        numInputReads = 19
    };

    using Route = ModulationRoute;

    static int stepOfRoute (int k) noexcept;

    /** Where step reads source s for each channel: its line, one sample back on a
        feedback edge; channel 0's for both when channelZeroOnly. */
    void setLines (std::array<const float*, numChannels>& both, int step, int source, bool channelZeroOnly) noexcept;
    /** What a stretch's plan is built from, each value read once: the source selectors,
        which Filters and Crushers stand still and the source of each active modulation.
        Equal keys give equal plans, so a stretch routed as the one before keeps its plan. */
    struct RoutingKey
    {
        std::array<int, numInputReads> sources {}; // the selector behind each input read
        std::array<bool, 4> frozen {};
        std::array<bool, ModulationMatrix::numTargets> active {};
        std::array<int, ModulationMatrix::numTargets> modulationSources {}; // 0 where inactive

        bool operator== (const RoutingKey& other) const noexcept
        {
            return sources == other.sources && frozen == other.frozen && active == other.active && modulationSources == other.modulationSources;
        }
    };

    RoutingKey readRoutingKey() const noexcept;
    void planRouting (const RoutingKey& key) noexcept;
    void planStretch() noexcept;
    void runChunk (float* const* channels, int position, int num) noexcept;
    void runStep (int step, int i0, int num) noexcept;
    /** True when the four LFOs take part in no feedback path and no modulation moves them. */
    bool lfosRunAlone() const noexcept;

    void runLfo (int n, int i0, int num) noexcept;
    /** LFO n over a run of samples, with its settings of this stretch. */
    LfoRun lfoRun (int n) noexcept;
    void runBuffer (int b, int i0, int num) noexcept;
    /** A Buffer none of whose settings is modulated in this stretch. */
    void runStillBuffer (int b, int i0, int num) noexcept;
    void modulateFilter (int f, int c, int i) noexcept;
    void runFilter (int f, int i0, int num) noexcept;
    /** True when a moving setting of the lane follows source's current sample. */
    bool modulatedBy (const LaneFilter& lane, int source) noexcept;
    /** Fills lane in for Filter f: its lanes, lines, level and the stretch's routes. */
    void beginLanes (LaneFilter& lane, int f) noexcept;
    /** Stores the lanes back and hands the last input and Morph to the slots and settings. */
    void endLanes (LaneFilter& lane) noexcept;
    template <int numFilters>
    void runFiltersInLanes (const int* which, int i0, int num) noexcept;
    void runSampleBySample (const RoutingPlan::Group& group, int num) noexcept;
    void runCrusher (int n, int i0, int num) noexcept;
    void runMixer (int m, int i0, int num) noexcept;
    void runMultiplier (int m, int i0, int num) noexcept;
    void runOutput (int i0, int num) noexcept;

    float* line (int c, int source) noexcept { return lines[(size_t) c][(size_t) source].data() + 1; }

    const PluginParameter* params;
    SignalSlots slots;
    BlockSettings settings;
    ModulationMatrix matrix;
    PerChannel<LoopBuffer> buffers;
    PerChannel<MorphFilter> filters;
    PerChannel<BitQuantiser> quantisers;
    PerChannel<RateReducer> holds;
    std::array<Lfo, numLfos> lfos;
    OutputStage output;

    double engineSampleRate = 44100.0;
    float tempo = 120.0f;
    float antiDenormal = 1.0e-25f;
    std::array<int, numLfos> heldNotes { -1, -1, -1, -1 };

    // The current stretch.
    RoutingKey plannedFor;
    bool hasPlan = false;
    RoutingPlan plan;
    int numUsed = 0;
    int lastChunkLength = 0; // of the last stretch, whose lines still hold it
    float* const* host = nullptr;
    int hostPosition = 0;
    std::array<bool, 4> frozen {}; // Filters and Crushers without a source (block setting)
    std::array<std::array<const float*, numChannels>, numInputReads> inputs {};
    std::array<bool, ModulationMatrix::numTargets> active {};
    std::array<Route, ModulationMatrix::numTargets> routes {};

    /** Per channel and source, the chunk's samples after the previous chunk's last one
        (entry 0), which a feedback edge reads. LFO lines live in channel 0 only. */
    std::array<std::array<std::array<float, chunkSize + 1>, numSources>, numChannels> lines {};
};
