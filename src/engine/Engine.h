#pragma once

#include "Buffer.h"
#include "ChunkLines.h"
#include "Crusher.h"
#include "Filter.h"
#include "Lfo.h"
#include "Mixer.h"
#include "ModulationSnapshot.h"
#include "ModuleBank.h"
#include "Multiplier.h"
#include "Output.h"
#include "RoutingPlan.h"
#include "StretchPlanner.h"
#include <cstdint>

class PluginParameter;

/** The signal engine: every module, the LFOs and the routing. Plain C++ so that it can be
    tested and measured without a host.

    The numbers are those of one per-sample loop in a fixed order: per sample and
    channel, LFOs (channel 0 only), Buffer 1 and 2, Filter 1 and 2, Crusher 1 and 2,
    Mixers 1 to 4, Multipliers 1 and 2, output stage. A module reading a source that runs
    later in that order gets its previous sample, so every patch runs, however cyclic.

    How they are worked out: each call of process() is one stretch with fixed routing. At
    its start the planner (StretchPlanner) takes the source selectors and the modulation
    bases from the records and plans the stretch: modules on no feedback path run one
    after the other over chunks of the stretch, both channels together; inside a span of
    feedback, the modules on a cycle of reads run sample by sample together and the
    others over the chunk, each after what it hears (CycleOrder). The engine keeps that
    order of work and chooses which of a module kind's runs does it: a class per module
    kind (Lfo, Buffer, Filter, Crusher, Mixer, Multiplier, Output) holds that kind's
    per-sample step and its chunk runs side by side, writing each module's output into a
    line of the chunk (ChunkLines), one per source and channel, that later modules and
    modulations read. The modules' state and their per-block set-up live in a ModuleBank. */
class Engine
{
public:
    static constexpr int numChannels = ModuleBank::numChannels;
    static constexpr int numLfos = ModuleBank::numLfos;
    static constexpr int chunkSize = ChunkLines::chunkSize;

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
    void beginBlock (float tempo) noexcept
    {
        // After a locked block the Buffers take their settings as the block start gives
        // them again (whole milliseconds, spans of Size x Repeats).
        if (modules.locked)
            modules.settingsApplied = false;

        modules.beginBlock (tempo);
        modules.unlock();
    }
    /** The same, with beat lock: the host's song plays and this block starts at this
        position, in quarter notes from the song's start (see ModuleBank::lockToSong()). */
    void beginBlock (float tempo, double songQuarterNotes) noexcept
    {
        modules.beginBlock (tempo);
        modules.lockToSong (songQuarterNotes);
    }
    /** Runs samples [start, start + num) of the first one or two channels in place: one
        stretch, during which no parameter changes on this thread. */
    void process (float* const* channels, int numHostChannels, int start, int num) noexcept;
    /** A note message on MIDI channel 1 to 4 (lfoIndex 0 to 3); velocity 0 is a note-off. */
    void handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept { modules.handleNote (lfoIndex, noteNumber, velocity, isNoteOn); }

    /** Hands the snapshot what the active modulations gave their modules at the last
        sample processed; called at the end of a block. */
    void publishModulation (ModulationSnapshot& snapshot) const noexcept
    {
        snapshot.publish (planner.activeRoutings(), planner.allRoutes(), lastChunkLength - 1, modules.settings);
    }

    /** Refills the LFOs' random tables from seeds derived from this one. */
    void seedRandomTables (int64_t seed) noexcept { modules.seedRandomTables (seed); }

    double getSampleRate() const noexcept { return modules.sampleRate; }
    float getAntiDenormal() const noexcept { return modules.antiDenormal; }
    const SignalSlots& getSlots() const noexcept { return modules.slots; }
    const BlockSettings& getSettings() const noexcept { return modules.settings; }
    const Buffer::Loop& getBuffer (int b, int c) const noexcept { return modules.buffers[(size_t) b][(size_t) c]; }
    const Filter::Channel& getFilter (int f, int c) const noexcept { return modules.filters[(size_t) f][(size_t) c]; }
    const Crusher::Quantiser& getQuantiser (int n, int c) const noexcept { return modules.quantisers[(size_t) n][(size_t) c]; }
    const Lfo& getLfo (int n) const noexcept { return modules.lfos[(size_t) n]; }
    int getHeldNote (int n) const noexcept { return modules.heldNotes[(size_t) n]; }

private:
    void runChunk (float* const* channels, int position, int num) noexcept;
    /** One step of the fixed order over samples i0 to i0 + num. */
    void runStep (int step, int i0, int num) noexcept;
    /** Group g of the plan, a feedback group, in the parts of its cycle order. */
    void runFeedbackGroup (int g, int num) noexcept;
    /** The steps of a cycle (bit s for step s), sample by sample together. */
    void runSampleBySample (uint32_t steps, int num) noexcept;
    /** True when the four LFOs take part in no feedback path and no modulation moves them. */
    bool lfosRunAlone() const noexcept;

    ModuleBank modules;
    ChunkLines lines;
    StretchPlanner planner { lines };
    Lfo::Runner lfos { modules, planner, lines };
    Buffer buffers { modules, planner, lines };
    Filter filters { modules, planner, lines };
    Crusher crushers { modules, planner, lines };
    Mixer mixers { modules, planner, lines };
    Multiplier multipliers { modules, planner, lines };
    Output output { modules, planner, lines };
    bool tailInOnePass = false; // of this stretch: Crushers, Mixer 1 and output in one pass (Crusher::runTail())
    int lastChunkLength = 0; // of the last stretch, whose lines still hold it
};
