#pragma once

#include "PerSampleModulation.h"
#include "engine/ModuleBank.h"
#include <cstdint>

class PluginParameter;

/** The straightforward form of the signal engine, kept as the oracle that the planned
    engine must match bit for bit: every module, the LFOs and the routing, run sample by
    sample in the fixed order, with source selectors and modulation bases read from the
    records at the moment of use. Only the block set-up (the modules, their per-block
    settings, notes and random tables) is shared with the engine; the sample loop is its
    own.

    Per sample and channel the order is: LFOs (channel 0 only), Buffer 1 and 2, Filter 1
    and 2, Crusher 1 and 2, Mixers 1 to 4, Multipliers 1 and 2, output stage. A module
    reading a source that runs later in that order gets its previous sample, so every
    patch runs, however cyclic. */
class ReferenceEngine
{
public:
    static constexpr int numChannels = ModuleBank::numChannels;
    static constexpr int numLfos = ModuleBank::numLfos;

    /** parameters: the 132 records, read once per block and, for source selectors and
        modulation bases, at the moment of use. */
    explicit ReferenceEngine (const PluginParameter* parameters);

    void prepare (double sampleRate) { modules.prepare (sampleRate); }
    void flipAntiDenormal() noexcept { modules.flipAntiDenormal(); }
    /** The per-block refresh shared with the engine, then the routings' block figures. */
    void beginBlock (float tempo) noexcept;
    /** Runs samples [start, start + num) of the first one or two channels in place. */
    void process (float* const* channels, int numHostChannels, int start, int num) noexcept;
    void handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept { modules.handleNote (lfoIndex, noteNumber, velocity, isNoteOn); }
    void seedRandomTables (int64_t seed) noexcept { modules.seedRandomTables (seed); }

    const SignalSlots& getSlots() const noexcept { return modules.slots; }
    /** The modules as the last sample left them, for tests that check what they were given. */
    const LoopBuffer& getBuffer (int b, int c) const noexcept { return modules.buffers[(size_t) b][(size_t) c]; }
    const MorphFilter& getFilter (int f, int c) const noexcept { return modules.filters[(size_t) f][(size_t) c]; }
    const BitQuantiser& getQuantiser (int n, int c) const noexcept { return modules.quantisers[(size_t) n][(size_t) c]; }
    const RateReducer& getHold (int n, int c) const noexcept { return modules.holds[(size_t) n][(size_t) c]; }
    const Lfo& getLfo (int n) const noexcept { return modules.lfos[(size_t) n]; }
    /** The normalised amount a Morph, a Crusher or Mixer mix or Dry/Wet had at channel 0's
        last sample, modulated or not: the engine keeps no copy of it. */
    float getAmountUsed (int parameter) const noexcept { return amountsUsed[(size_t) parameter]; }

private:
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
    void noteAmountUsed (int parameter, int c, float amount) noexcept
    {
        if (c == 0)
            amountsUsed[(size_t) parameter] = amount;
    }

    ModuleBank modules;
    PerSampleModulation modulation { modules.params, modules.slots };
    std::array<float, ParameterTable::numParameters> amountsUsed {};
};
