#pragma once

#include "ThreeKnobModulePanel.h"

/** The panel of Buffer 1 or 2 in the controls view. */
class BufferComponent : public ThreeKnobModulePanel
{
public:
    BufferComponent (ParameterAccess& parameters, int moduleNumber, const juce::String& title);
};
