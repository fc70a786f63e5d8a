/*
 * Keeps the modules RANDOM skips as bits of one atomic word. User toggles go through
 * setExcludedFromRandom, which also records an undo step. Restored states and the history's own
 * steps write the word directly, without recording.
 */
#include "RandomExclusionService.h"
#include "EditHistory.h"

bool RandomExclusionService::isExcludedFromRandom (ModuleId module) const
{
    return getModulesExcludedFromRandom().contains (module);
}

void RandomExclusionService::setExcludedFromRandom (ModuleId module, bool excluded)
{
    // An invalid module or an unchanged value returns before anything is recorded, so no empty
    // step enters the history.
    if (! isValidModule (module) || isExcludedFromRandom (module) == excluded)
        return;

    storeExclusionFromRandom (module, excluded);
    // The bit is stored before the step is recorded, because a recorded step's first perform
    // changes nothing.
    editHistory.recordExclusionChange (*this, module, excluded);
}

ModuleSet RandomExclusionService::getModulesExcludedFromRandom() const noexcept
{
    return ModuleSet::fromBits (excludedFromRandom.load (std::memory_order_acquire));
}

void RandomExclusionService::setModulesExcludedFromRandom (ModuleSet modules) noexcept
{
    excludedFromRandom.store (modules.bits(), std::memory_order_release);
}

void RandomExclusionService::storeExclusionFromRandom (ModuleId module, bool excluded) noexcept
{
    // One bit alone, so that another thread changing other modules meanwhile loses nothing.
    const auto bit = ModuleSet().with (module).bits();

    if (excluded)
        excludedFromRandom.fetch_or (bit, std::memory_order_acq_rel);
    else
        excludedFromRandom.fetch_and (~bit, std::memory_order_acq_rel);
}
