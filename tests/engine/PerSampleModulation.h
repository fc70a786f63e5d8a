#pragma once

#include "engine/BlockSettings.h"
#include "engine/ModulationMatrix.h"
#include "engine/SignalSlots.h"

class PluginParameter;

/** The modulation routings worked out one value at a time, from the records and the
    slots at the moment of use: the per-sample oracle's own form of what the engine's
    sweeps do over whole runs. */
class PerSampleModulation
{
public:
    /** settings: the block's settings, which give the depths and the active routings. */
    PerSampleModulation (const PluginParameter* parameters, const SignalSlots& slots, const BlockSettings& settings);

    /** A depth and a source other than None, by the block's settings. */
    bool isActive (int k) const noexcept;
    bool anyActive() const noexcept;

    /** The modulated value of routing k's target for this channel. */
    float modulate (int k, int channel) const noexcept;

    /** The same, formed around another parameter's value and range (a synced LFO rate is
        modulated around its synced-rate parameter). */
    float modulateAround (int k, int baseIndex, int channel) const noexcept;

private:
    float modulateWithin (int k, int baseIndex, int channel) const noexcept;

    const PluginParameter* params;
    const SignalSlots& slots;
    const BlockSettings& settings;
};
