#pragma once

#include "../params/ModuleSet.h"
#include <juce_core/juce_core.h>

/** The modules the user keeps out of RANDOM, as the host state carries them: one
    attribute of the state's element, "ExcludedFromRandom", with the modules' names
    separated by commas ("Buffer 1,LFO 3").

    It is written only when a module is kept, so an instance that keeps none stores the
    state it always stored. A reader that does not know the attribute passes over it as
    over any attribute that names no parameter, and a state without it keeps no module.
    Preset files never carry it: what RANDOM keeps belongs to the instance. */
class RandomExclusionAttribute
{
public:
    static constexpr const char* name = "ExcludedFromRandom";

    /** Appends the attribute when the set is not empty. */
    static void write (juce::XmlElement& element, ModuleSet excluded);

    /** The modules the element's attribute names (its name in any case; the first of
        several). Names compare without regard to case or to spaces around them; a name
        that is no module is skipped. No attribute means no module. */
    static ModuleSet read (const juce::XmlElement& element);
};
