#pragma once

#include "../params/ModuleSet.h"
#include "RandomExclusions.h"
#include <atomic>
#include <cstdint>

class EditHistory;

/** The modules RANDOM leaves alone, one bit each (ModuleSet): the editor and the host
    write them, the audio thread reads them when it serves RANDOM. */
class RandomExclusionService : public RandomExclusions
{
public:
    /** The user's toggles are recorded in this history. */
    explicit RandomExclusionService (EditHistory& history) : editHistory (history) {}

    bool isExcludedFromRandom (ModuleId module) const override;
    void setExcludedFromRandom (ModuleId module, bool excluded) override;

    /** Every module RANDOM leaves alone; any thread. */
    ModuleSet getModulesExcludedFromRandom() const noexcept;
    /** Replaces the whole set, outside the edit history (a restored state); any thread. */
    void setModulesExcludedFromRandom (ModuleSet modules) noexcept;
    /** Keeps one module out of RANDOM or lets it back in, outside the edit history (the
        history's own undo and redo); any thread. */
    void storeExclusionFromRandom (ModuleId module, bool excluded) noexcept;

private:
    EditHistory& editHistory;
    std::atomic<uint32_t> excludedFromRandom { 0 };
};
