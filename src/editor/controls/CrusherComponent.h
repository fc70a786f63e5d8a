#pragma once

#include "ThreeKnobModulePanel.h"

/** The panel of Crusher 1 or 2 in the controls view. */
class CrusherComponent : public ThreeKnobModulePanel
{
public:
    CrusherComponent (ParameterAccess& parameters, int moduleNumber, const juce::String& title);
};
