#pragma once

#include "../params/ModuleId.h"
#include <juce_data_structures/juce_data_structures.h>

class RandomExclusionService;

/** One step of the edit history: a module kept out of RANDOM, or let back in. Like every
    step it is recorded after the change, so its first perform() does nothing. */
class RandomExclusionStep : public juce::UndoableAction
{
public:
    RandomExclusionStep (RandomExclusionService& exclusions, ModuleId module, bool excludedAfter);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    RandomExclusionService& exclusions;
    const ModuleId module;
    const bool excludedAfter;
    bool done = true;

    JUCE_DECLARE_NON_COPYABLE (RandomExclusionStep)
};
