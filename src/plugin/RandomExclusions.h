#pragma once

#include "../params/ModuleId.h"
#include "../params/ParameterTable.h"
#include <juce_core/juce_core.h>
#include <optional>

/** Which modules RANDOM leaves alone. A module kept out keeps every value when RANDOM
    runs; the others take the values they would take with nothing kept. What is kept
    belongs to the instance: the host state carries it, presets do not. The processor's
    RandomExclusionService implements it; the editor reaches it through ParameterAccess. Message thread. */
class RandomExclusions
{
public:
    virtual ~RandomExclusions() = default;

    /** The module a parameter belongs to, as the parameter table says (a modulation slot
        belongs to its target's module); none for an index outside the table. */
    static std::optional<ModuleId> moduleOfParameter (int index) { return ParameterTable::moduleOf (index); }

    /** The module's name as its panel shows it: "Buffer 1", "Output", "LFO 3", "Mixer 2". */
    static juce::String moduleName (ModuleId module) { return juce::String (ParameterTable::moduleName (module)); }

    virtual bool isExcludedFromRandom (ModuleId module) const = 0;

    /** Keeps the module out of RANDOM, or lets RANDOM change it again: the user's edit,
        one step of the undo history. Setting what is already set does nothing, and so
        does a module outside the list. */
    virtual void setExcludedFromRandom (ModuleId module, bool excluded) = 0;
};
