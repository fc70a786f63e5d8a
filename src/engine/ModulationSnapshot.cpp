/*
 * Holds the editor-facing figures of the last block's modulations in atomics. publish() runs on
 * the audio thread: it stores each active routing's modulated value and level, clears routings
 * that went inactive, and bumps changeCount with release order only when some figure reads
 * differently. Readers call modulatedValue() and liveLevel(), which give NaN when publishing is
 * off or the routing's source or depth is no longer set. NaN marks "no value" in every figure.
 */
#include "ModulationSnapshot.h"
#include "../params/PluginParameter.h"
#include "../params/Source.h"
#include "BlockSettings.h"
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Any comparison with NaN is false, which is why storeFigure treats NaN on its own.
constexpr float none = std::numeric_limits<float>::quiet_NaN();
constexpr auto relaxed = std::memory_order_relaxed;

int lfoOfRateRouting (int k) noexcept { return ParameterTable::lfoOfRateRouting (ModRouting (k)); }

constexpr bool noneActive[ModulationSnapshot::numTargets] {};
} // namespace

ModulationSnapshot::ModulationSnapshot (const PluginParameter* parameters) noexcept
    : params (parameters)
{
    for (auto* list : { &values, &levels })
        for (auto& v : *list)
            v.store (none, relaxed);

    for (auto& v : syncedRateValues)
        v.store (none, relaxed);
}

void ModulationSnapshot::setEnabled (bool shouldPublish) noexcept
{
    enabled.store (shouldPublish, relaxed);
    // Counted as a change so a reader redraws after publishing is switched on or off.
    changeCount.fetch_add (1, std::memory_order_release);
}

bool ModulationSnapshot::storeFigure (std::atomic<float>& figure, float value) noexcept
{
    // The audio thread is the only writer.
    const float old = figure.load (relaxed);
    figure.store (value, relaxed);
    // NaN never equals itself, so two NaNs would otherwise count as a change: old NaN and new NaN
    // gives false, old NaN and new 0.3 gives true, 0.3 then 0.3 gives false.
    return std::isnan (old) ? ! std::isnan (value) : ! (old == value);
}

bool ModulationSnapshot::isSet (int k) const noexcept
{
    return params[ParameterTable::modulationDepthIndex (ModRouting (k))].getRealValue() != 0.0f
           && params[ParameterTable::modulationSourceIndex (ModRouting (k))].getWholeValue() != Src_None;
}

float ModulationSnapshot::modulatedValue (int parameterIndex) const noexcept
{
    if (! isEnabled())
        return none;

    if (const auto routing = ParameterTable::routingOf (parameterIndex))
        return isSet (*routing) ? values[(size_t) (int) *routing].load (relaxed) : none;

    // A synced-rate parameter has no routing of its own; it shows the figure of its LFO's Rate
    // routing.
    for (int n = 0; n < numLfos; ++n)
        if (parameterIndex == ParamIndex::lfoSyncedRate (n))
        {
            const int k = ParameterTable::routingNumbers[(size_t) ParamIndex::lfoRate (n)];
            return isSet (k) ? syncedRateValues[(size_t) n].load (relaxed) : none;
        }

    return none;
}

float ModulationSnapshot::liveLevel (int k) const noexcept
{
    if (! isEnabled() || k < 0 || k >= numTargets || ! isSet (k))
        return none;

    return levels[(size_t) k].load (relaxed);
}

void ModulationSnapshot::clear (int k) noexcept
{
    storeFigure (values[(size_t) k], none);
    storeFigure (levels[(size_t) k], none);

    // An LFO Rate routing also owns that LFO's synced-rate figure, so both are cleared together.
    if (const int lfo = lfoOfRateRouting (k); lfo >= 0)
        storeFigure (syncedRateValues[(size_t) lfo], none);

    published[(size_t) k] = false;
    // Kept paired with the increment in publish so the early return there sees zero only when no
    // routing holds values.
    --numPublished;
}

void ModulationSnapshot::publish (const std::array<bool, numTargets>& active,
                                  const std::array<ModulationRoute, numTargets>& routes,
                                  int lastSample,
                                  const BlockSettings& settings) noexcept
{
    // The default patch modulates nothing: one comparison of the whole list.
    if (numPublished == 0 && std::memcmp (active.data(), noneActive, sizeof (noneActive)) == 0)
        return;

    bool changed = false;

    for (int k = 0; k < numTargets; ++k)
    {
        if (! active[(size_t) k])
        {
            if (published[(size_t) k])
            {
                clear (k);
                changed = true;
            }

            continue;
        }

        // Shown on the parameter the routing moves, normalised in its range.
        const int shownIndex = ModulationMatrix::movedParameter (k, settings);
        // Differs from the target only when the routing moves a synced LFO's synced-rate parameter
        // instead of its Rate.
        const bool synced = shownIndex != ParameterTable::modulationTarget (ModRouting (k));
        const int lfo = lfoOfRateRouting (k);
        const auto& shown = params[shownIndex];

        // The same figure the module was given at the last sample: its route's sweep of
        // the source value there.
        const auto& route = routes[(size_t) k];
        const float modulated = route.sweep.at (route.line[0][lastSample]);
        const float value = shown.toNormalised (modulated);

        // The slot not being written is set to NaN, so after a sync switch only one of the two
        // parameters shows the value.
        if (lfo >= 0)
            changed |= storeFigure (synced ? values[(size_t) k] : syncedRateValues[(size_t) lfo], none);

        changed |= storeFigure (synced ? syncedRateValues[(size_t) lfo] : values[(size_t) k], value);
        // The level is on the normalised scale: a modulated value of 0.7 against a host value of
        // 0.5 gives 0.2.
        changed |= storeFigure (levels[(size_t) k], value - shown.getHostValue());

        if (! published[(size_t) k])
        {
            published[(size_t) k] = true;
            ++numPublished;
        }
    }

    // Published after the figures: a reader that sees the new count sees them too.
    if (changed)
        changeCount.fetch_add (1, std::memory_order_release);
}
