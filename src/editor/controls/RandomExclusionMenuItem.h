#pragma once

#include "../ControlMenu.h"

class RandomExclusions;

/** The last item of a module panel's knob menus: "Exclude <module> from RANDOM", ticked
    while RANDOM leaves the knob's module alone; choosing it turns that around (one undo
    step). The panel's padlock follows on its next poll. */
class RandomExclusionMenuItem
{
public:
    /** A distinct result for the item, after the control menu's own. */
    static constexpr int itemId = ControlMenu::forgetControllerItem + 1;

    /** The items to hand a knob's menu (ControlMenu::setExtraItems). */
    static ControlMenu::ExtraItems forKnobs (RandomExclusions& exclusions);
};
