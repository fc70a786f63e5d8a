/*
 * Fills in the module description that the shared three-knob panel builds its Filter panel from:
 * the knob captions, Filter1_Morph as the first parameter, and the two source tag names.
 */
#include "FilterComponent.h"
#include "../../params/ParameterTable.h"

namespace
{
const ThreeKnobModulePanel::Module module { { "Morph", "Cutoff", "Resonance" }, ParamIndex::Filter1_Morph, { "Src_Filter1", "Src_Filter2" } };
}

FilterComponent::FilterComponent (ParameterAccess& parameters, int moduleNumber, const juce::String& title)
    : ThreeKnobModulePanel (parameters, module, moduleNumber, title)
{
    setName ("Filter Component");
}
