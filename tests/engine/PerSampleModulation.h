#pragma once

#include "engine/BlockSettings.h"
#include "engine/ModulationMatrix.h"
#include "engine/SignalSlots.h"
#include <array>

class PluginParameter;

/** The modulation routings worked out one value at a time, from the records and the
    slots at the moment of use: the per-sample oracle's own form of what the engine's
    sweeps do over whole runs. */
class PerSampleModulation
{
public:
    static constexpr int numTargets = ModulationMatrix::numTargets;

    PerSampleModulation (const PluginParameter* parameters, const SignalSlots& slots);

    /** Notes the active routings (a depth and a source other than None), their depths and
        their targets' ranges from the block's settings. */
    void prepare (const BlockSettings& settings) noexcept;

    bool isActive (int k) const noexcept { return active[(size_t) k]; }
    bool anyActive() const noexcept;

    /** The modulated value of routing k's target for this channel. */
    float modulate (int k, int channel) const noexcept;

    /** The same, formed around another parameter's value and range (a synced LFO rate is
        modulated around its synced-rate parameter). */
    float modulateAround (int k, int baseIndex, int channel) const noexcept;

private:
    float modulateWithin (int k, float base, float minValue, float maxValue, float mid, int channel) const noexcept;

    const PluginParameter* params;
    const SignalSlots& slots;
    std::array<bool, numTargets> active {};
    std::array<float, numTargets> depth {};
    std::array<float, numTargets> minValues {}, maxValues {}, midValues {};
};
