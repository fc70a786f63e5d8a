/*
 * Builds the control menu's extra-items callback, which adds one ticked toggle for the knob's
 * module and flips that module's exclusion from RANDOM when chosen.
 */
#include "RandomExclusionMenuItem.h"
#include "../../plugin/RandomExclusions.h"

using namespace juce;

ControlMenu::ExtraItems RandomExclusionMenuItem::forKnobs (RandomExclusions& exclusions)
{
    return [&exclusions] (PopupMenu& menu, int parameterIndex)
    {
        const auto module = RandomExclusions::moduleOfParameter (parameterIndex);

        // A parameter that belongs to no module adds no item.
        if (! module.has_value())
            return;

        const bool excluded = exclusions.isExcludedFromRandom (*module);

        PopupMenu::Item item ("Exclude " + RandomExclusions::moduleName (*module) + " from RANDOM");
        item.itemID = itemId;
        item.isTicked = excluded;
        // The action sets the opposite of the state read while the menu was built, the state the
        // tick shows.
        item.action = [&exclusions, module = *module, excluded]
        { exclusions.setExcludedFromRandom (module, ! excluded); };
        menu.addItem (std::move (item));
    };
}
