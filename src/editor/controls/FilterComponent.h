#pragma once

#include "ThreeKnobModulePanel.h"

/** The panel of Filter 1 or 2 in the controls view. */
class FilterComponent : public ThreeKnobModulePanel
{
public:
    FilterComponent (ParameterAccess& parameters, int moduleNumber, const juce::String& title);
};
