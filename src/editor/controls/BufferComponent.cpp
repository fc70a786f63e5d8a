/*
 * Fills in the module description that the shared three-knob panel builds its Buffer panel from:
 * the three knob captions, Buffer1_Size as the first parameter, and the two source tag names.
 */
#include "BufferComponent.h"
#include "../../params/ParameterTable.h"

namespace
{
// The same description serves Buffer 1 and Buffer 2; moduleNumber chooses between them.
const ThreeKnobModulePanel::Module module { { "Size", "Repeats", "Ratio" }, ParamIndex::Buffer1_Size, { "Src_Buffer1", "Src_Buffer2" } };
}

BufferComponent::BufferComponent (ParameterAccess& parameters, int moduleNumber, const juce::String& title)
    : ThreeKnobModulePanel (parameters, module, moduleNumber, title)
{
    setName ("Buffer Component");
}
