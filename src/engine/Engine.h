#pragma once

#include "BlockSettings.h"
#include "CrusherChunk.h"
#include "LaneFilter.h"
#include "Lfo.h"
#include "LfoRun.h"
#include "LoopBuffer.h"
#include "ModulationMatrix.h"
#include "ModulationRoute.h"
#include "ModuleBank.h"
#include "MorphFilter.h"
#include "OutputStage.h"
#include "RateReducer.h"
#include "RoutingPlan.h"
#include "SignalSlots.h"
#include "StretchPlanner.h"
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
    static constexpr int chunkSize = ChunkLines::chunkSize;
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
    void prepare (double sampleRate) { modules.prepare (sampleRate); }
    void flipAntiDenormal() noexcept { modules.flipAntiDenormal(); }
    /** The per-block refresh: parameter copies, module and LFO base settings. */
    void beginBlock (float tempo) noexcept { modules.beginBlock (tempo); }
    /** Runs samples [start, start + num) of the first one or two channels in place: one
        stretch, during which no parameter changes on this thread. */
    void process (float* const* channels, int numHostChannels, int start, int num) noexcept;
    /** A note message on MIDI channel 1 to 4 (lfoIndex 0 to 3); velocity 0 is a note-off. */
    void handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept { modules.handleNote (lfoIndex, noteNumber, velocity, isNoteOn); }

    /** Refills the LFOs' random tables from seeds derived from this one. */
    void seedRandomTables (int64_t seed) noexcept { modules.seedRandomTables (seed); }

    double getSampleRate() const noexcept { return modules.sampleRate; }
    float getAntiDenormal() const noexcept { return modules.antiDenormal; }
    const SignalSlots& getSlots() const noexcept { return modules.slots; }
    const BlockSettings& getSettings() const noexcept { return modules.settings; }
    const LoopBuffer& getBuffer (int b, int c) const noexcept { return modules.buffers[(size_t) b][(size_t) c]; }
    const MorphFilter& getFilter (int f, int c) const noexcept { return modules.filters[(size_t) f][(size_t) c]; }
    const BitQuantiser& getQuantiser (int n, int c) const noexcept { return modules.quantisers[(size_t) n][(size_t) c]; }
    const Lfo& getLfo (int n) const noexcept { return modules.lfos[(size_t) n]; }
    int getHeldNote (int n) const noexcept { return modules.heldNotes[(size_t) n]; }

private:
    using Route = ModulationRoute;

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
    /** Stores the lanes back into the Filters. */
    void endLanes (LaneFilter& lane) noexcept;
    template <int numFilters>
    void runFiltersInLanes (const int* which, int i0, int num) noexcept;
    void runSampleBySample (const RoutingPlan::Group& group, int num) noexcept;
    void runCrusher (int n, int i0, int num) noexcept;
    void runMixer (int m, int i0, int num) noexcept;
    void runMultiplier (int m, int i0, int num) noexcept;
    void runOutput (int i0, int num) noexcept;

    ModuleBank modules;

    ChunkLines lines;
    StretchPlanner planner { lines };
};
