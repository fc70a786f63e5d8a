#pragma once

#include <juce_core/juce_core.h>

class ParameterAccess;

/** The texts the editor's controls show as tooltips, made when the pointer rests on them
    so that they tell the value of that moment. */
namespace ControlTooltip
{
/** A knob or a depth field: the parameter's name and value text ("Dry_Wet: 50.00 %"). */
juce::String forParameter (ParameterAccess& parameters, int index);

/** A slot: its parameter, the source it takes and how much of it, by the slot's depth or
    input level ("Filter1_CutoffModSrc: LFO 1, depth 25.00 %"). */
juce::String forSlot (ParameterAccess& parameters, int sourceIndex);

/** A source tag. */
inline const char* const forSourceTag = "drag onto a slot to route this source";
} // namespace ControlTooltip
