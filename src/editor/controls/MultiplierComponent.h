#pragma once

#include "SourcePairPanel.h"

/** A Multiplier's panel: its source tag and the two source lists. */
class MultiplierComponent : public SourcePairPanel
{
public:
    /** Multiplier number 1 picks the first; any other value the second. */
    MultiplierComponent (ParameterAccess& parameters, int multiplierNumber, const juce::String& title);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiplierComponent)
};
