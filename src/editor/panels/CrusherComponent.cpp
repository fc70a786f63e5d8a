/*
 * Builds a Crusher panel from the three-knob module panel, using one shared description: captions
 * Bits, Rate and Mix, two source tags.
 */
#include "CrusherComponent.h"
#include "../../params/ParameterTable.h"

namespace
{
const ThreeKnobModulePanel::Module module { { "Bits", "Rate", "Mix" }, ParamIndex::Crusher1_Bits, { "Src_Crusher1", "Src_Crusher2" } };
}

CrusherComponent::CrusherComponent (int moduleNumber, const juce::String& title)
    : ThreeKnobModulePanel (module, moduleNumber, title)
{
    setName ("Crusher Component");
}
