#pragma once

#include "../plugin/ParameterTable.h"
#include <array>

class BlockSettings;
class PluginParameter;
class SignalSlots;

/** The 31 modulation routings: which source moves which control by how much.

    The routing table is fixed; once per block the matrix notes which routings are active
    (a depth and a source other than None); per sample, modulate() turns a routing's
    source value and the target's own value into the modulated value. */
class ModulationMatrix
{
public:
    static constexpr int numTargets = ParameterTable::numModulationTargets;

    /** Routing numbers, in the order of the modulation slots. */
    static constexpr int bufferSize (int b) { return 3 * b; }
    static constexpr int bufferRepeats (int b) { return 3 * b + 1; }
    static constexpr int bufferRatio (int b) { return 3 * b + 2; }
    static constexpr int filterMorph (int f) { return 6 + 3 * f; }
    static constexpr int filterCutoff (int f) { return 7 + 3 * f; }
    static constexpr int filterResonance (int f) { return 8 + 3 * f; }
    static constexpr int crusherBits (int n) { return 12 + 3 * n; }
    static constexpr int crusherRate (int n) { return 13 + 3 * n; }
    static constexpr int crusherMix (int n) { return 14 + 3 * n; }
    static constexpr int dryWet = 18;
    static constexpr int lfoWave (int n) { return 19 + 2 * n; }
    static constexpr int lfoRate (int n) { return 20 + 2 * n; }
    static constexpr int mixerMix (int m) { return 27 + m; }

    ModulationMatrix (const PluginParameter* parameters, const SignalSlots& slots);

    /** Notes the active routings and their depths from this block's settings. */
    void prepare (const BlockSettings& settings) noexcept;

    bool isActive (int k) const noexcept { return active[(size_t) k]; }
    bool anyActive (int firstK, int count) const noexcept;

    /** The modulated value of routing k's target for this channel. */
    float modulate (int k, int channel) const noexcept { return modulateAround (k, targetIndex[(size_t) k], channel); }
    /** The same, formed around another parameter's value and range (a synced LFO rate is
        modulated around its synced-rate parameter). */
    float modulateAround (int k, int baseIndex, int channel) const noexcept;

    int targetParameter (int k) const noexcept { return targetIndex[(size_t) k]; }

private:
    const PluginParameter* params;
    const SignalSlots& slots;
    std::array<int, numTargets> targetIndex {};
    std::array<bool, numTargets> active {};
    std::array<float, numTargets> depth {};
};
