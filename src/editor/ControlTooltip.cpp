/*
 * Builds tooltip text from the parameter's table name and its current value text; a slot's tooltip
 * adds its paired amount parameter, called a level for routing inputs and a depth otherwise.
 */
#include "ControlTooltip.h"
#include "../params/ParameterTable.h"
#include "../plugin/ParameterAccess.h"

using namespace juce;

namespace
{
// Value texts of parameters without a unit end in a space.
String valueText (ParameterAccess& parameters, int index) { return parameters.getParameterValueText (index).trimEnd(); }
String nameOf (int index) { return String (ParameterTable::spec (index).name); }
} // namespace

String ControlTooltip::forParameter (ParameterAccess& parameters, int index)
{
    return nameOf (index) + ": " + valueText (parameters, index);
}

String ControlTooltip::forSlot (ParameterAccess& parameters, int sourceIndex)
{
    auto text = forParameter (parameters, sourceIndex);
    const int amount = ParameterTable::slotAmountIndex (sourceIndex);

    // A negative index means the slot has no amount parameter, so only its name and value are
    // shown.
    if (amount < 0)
        return text;

    const bool isInput = sourceIndex >= ParameterTable::firstRoutingSlot;
    return text + (isInput ? ", level " : ", depth ") + valueText (parameters, amount);
}
