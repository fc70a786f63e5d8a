/*
 * Builds a Multiplier panel from the shared source-pair panel alone. The number 1 selects
 * Multiplier 1's tag and source parameters, and any other number selects Multiplier 2's.
 */
#include "MultiplierComponent.h"
#include "../../params/ParameterTable.h"

using namespace juce;

MultiplierComponent::MultiplierComponent (ParameterAccess& parameters, int multiplierNumber, const String& title)
    : SourcePairPanel (parameters,
                       title,
                       multiplierNumber == 1 ? "Src_Multiplier1" : "Src_Multiplier2",
                       multiplierNumber == 1 ? ParamIndex::Multiplier1_SourceA : ParamIndex::Multiplier2_SourceA,
                       multiplierNumber == 1 ? ParamIndex::Multiplier1_SourceB : ParamIndex::Multiplier2_SourceB)
{
    setName ("Multiplier Component");
    setSize (200, 140);
}

// With no knob in this panel, the base class lays out only the source lists, here with 0.225.
void MultiplierComponent::resized() { layOutSources (0.225f); }
