#pragma once

#include "../params/ParameterTable.h"
#include "ModulationRoute.h"
#include "ModulationView.h"
#include <array>
#include <atomic>

class BlockSettings;
class PluginParameter;

/** What the modulations did in the last block, for the editor to show.

    For every routing that was active, the modulated value its module was given at the
    block's last sample (channel 0's; both channels agree unless the source is audio),
    normalised in the range of the parameter whose knob shows it, and its live level: how
    far that value stands from the parameter's own, on the same scale (-1 to 1).

    The audio thread publishes at the end of a block, only while enabled; the editor reads
    whenever it likes. Every figure is an atomic of its own: a reader may see one block's
    value beside the next one's, which a display does not mind, and nobody ever waits.
    A reader gets no value for a routing whose source or depth is no longer set, so a
    modulation removed while no audio runs does not stay on screen. */
class ModulationSnapshot : public ModulationView
{
public:
    static constexpr int numTargets = ParameterTable::numModulationTargets;
    static constexpr int numLfos = ParamIndex::numLfos;

    /** parameters: the 132 records, whose ranges the values are normalised in. */
    explicit ModulationSnapshot (const PluginParameter* parameters) noexcept;

    /** Whether the audio thread publishes; while off, nothing is published and readers
        get no values. */
    void setEnabled (bool shouldPublish) noexcept;
    bool isEnabled() const noexcept { return enabled.load (std::memory_order_relaxed); }

    /** The normalised value the modulation gave the parameter last, or NaN when no active
        modulation moved it in the last block published (or publishing is off). A synced
        LFO's rate is modulated around its synced-rate parameter, so it shows there. */
    float modulatedValue (int parameterIndex) const noexcept override;

    /** Routing k's live level: the modulated value minus the parameter's own normalised
        value at the end of the block, or NaN while the routing is inactive (or publishing
        is off). */
    float liveLevel (int k) const noexcept override;

    uint64_t changes() const noexcept override { return changeCount.load (std::memory_order_acquire); }

    /** Audio thread, at the end of a block: the engine's routes of its last stretch and
        the index of the last sample in their lines. No allocation, no lock. */
    void publish (const std::array<bool, numTargets>& active,
                  const std::array<ModulationRoute, numTargets>& routes,
                  int lastSample,
                  const BlockSettings& settings) noexcept;

private:
    /** Whether routing k has a source and a depth in the parameters now. */
    bool isSet (int k) const noexcept;
    void clear (int k) noexcept;
    /** Stores a figure; true when it reads differently from before. */
    static bool storeFigure (std::atomic<float>& figure, float value) noexcept;

    const PluginParameter* params;
    std::atomic<bool> enabled { false };
    std::atomic<uint64_t> changeCount { 0 };
    std::array<std::atomic<float>, numTargets> values;
    std::array<std::atomic<float>, numLfos> syncedRateValues; // a synced LFO rate's value
    std::array<std::atomic<float>, numTargets> levels;
    std::array<bool, numTargets> published {}; // audio thread only: routings holding values
    int numPublished = 0;
};
