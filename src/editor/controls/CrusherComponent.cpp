/*
 * Fills in the module description that the shared three-knob panel builds its Crusher panel from:
 * the knob captions, Crusher1_Bits as the first parameter, and the two source tag names.
 */
#include "CrusherComponent.h"
#include "../../params/ParameterTable.h"

namespace
{
const ThreeKnobModulePanel::Module module { { "Bits", "Rate", "Mix" }, ParamIndex::Crusher1_Bits, { "Src_Crusher1", "Src_Crusher2" } };
}

CrusherComponent::CrusherComponent (ParameterAccess& parameters, int moduleNumber, const juce::String& title)
    : ThreeKnobModulePanel (parameters, module, moduleNumber, title)
{
    setName ("Crusher Component");
}
