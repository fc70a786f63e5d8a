#pragma once

#include "PerSampleModulation.h"
#include "engine/BitQuantiser.h"
#include "engine/BlockSettings.h"
#include "engine/Lfo.h"
#include "engine/LoopBuffer.h"
#include "engine/ModulationMatrix.h"
#include "engine/MorphFilter.h"
#include "engine/OutputStage.h"
#include "engine/RateReducer.h"
#include "engine/SignalSlots.h"
#include <array>
#include <cstdint>

class PluginParameter;

/** The straightforward form of the signal engine, kept as the oracle that the planned
    engine must match bit for bit: every module, the LFOs and the routing, run sample by
    sample in the fixed order, with source selectors and modulation bases read from the
    records at the moment of use.

    Per sample and channel the order is: LFOs (channel 0 only), Buffer 1 and 2, Filter 1
    and 2, Crusher 1 and 2, Mixers 1 to 4, Multipliers 1 and 2, output stage. A module
    reading a source that runs later in that order gets its previous sample, so every
    patch runs, however cyclic. */
class ReferenceEngine
{
public:
    static constexpr int numChannels = SignalSlots::numChannels;
    static constexpr int numLfos = 4;

    /** parameters: the 132 records, read once per block and, for source selectors and
        modulation bases, at the moment of use. */
    explicit ReferenceEngine (const PluginParameter* parameters);

    /** Takes a new sample rate (resizing the Buffer stores, so it may allocate) and
        clears the Buffers, Filters and hold cycles. */
    void prepare (double sampleRate);
    void flipAntiDenormal() noexcept { antiDenormal = -antiDenormal; }
    /** The per-block refresh: parameter copies, module and LFO base settings. */
    void beginBlock (float tempo) noexcept;
    /** Runs samples [start, start + num) of the first one or two channels in place. */
    void process (float* const* channels, int numHostChannels, int start, int num) noexcept;
    /** A note message on MIDI channel 1 to 4 (lfoIndex 0 to 3); velocity 0 is a note-off. */
    void handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept;

    /** Refills the LFOs' random tables from seeds derived from this one. */
    void seedRandomTables (int64_t seed) noexcept;

    double getSampleRate() const noexcept { return engineSampleRate; }
    float getAntiDenormal() const noexcept { return antiDenormal; }
    const SignalSlots& getSlots() const noexcept { return slots; }
    const BlockSettings& getSettings() const noexcept { return settings; }
    const LoopBuffer& getBuffer (int b, int c) const noexcept { return buffers[(size_t) b][(size_t) c]; }
    const MorphFilter& getFilter (int f, int c) const noexcept { return filters[(size_t) f][(size_t) c]; }
    const BitQuantiser& getQuantiser (int n, int c) const noexcept { return quantisers[(size_t) n][(size_t) c]; }
    const Lfo& getLfo (int n) const noexcept { return lfos[(size_t) n]; }
    int getHeldNote (int n) const noexcept { return heldNotes[(size_t) n]; }

private:
    template <typename T>
    using PerChannel = std::array<std::array<T, numChannels>, 2>; // [module][channel]

    float readInput (int selectorIndex, int channel) const noexcept;

    template <bool anyModulation>
    void processSamples (float* const* channels, int numUsed, int start, int num) noexcept;
    void runSample (float* const* channels, int s, int c, bool anyModulation) noexcept;
    bool isActive (bool anyModulation, int k) const noexcept;

    void runLfos (bool anyModulation) noexcept;
    void runBuffer (int b, int c, bool anyModulation) noexcept;
    void runFilter (int f, int c, bool anyModulation) noexcept;
    void runCrusher (int n, int c, bool anyModulation) noexcept;
    void runMixers (int c, bool anyModulation) noexcept;
    void runMultipliers (int c) noexcept;
    float runOutput (int c, bool anyModulation) noexcept;

    const PluginParameter* params;
    SignalSlots slots;
    BlockSettings settings;
    PerSampleModulation modulation { params, slots, settings };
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
};
