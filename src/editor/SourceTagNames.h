#pragma once

#include "../params/Source.h"
#include <juce_core/juce_core.h>

/** The component names of the source tags, which are the names of the Source values.
    A modulation slot recognises a dropped tag by this name alone. */
namespace SourceTagNames
{
inline const char* const names[numSources] = {
    "Src_None",
    "Src_Input",
    "Src_Buffer1",
    "Src_Buffer2",
    "Src_Filter1",
    "Src_Filter2",
    "Src_Crusher1",
    "Src_Crusher2",
    "Src_Lfo1",
    "Src_Lfo2",
    "Src_Lfo3",
    "Src_Lfo4",
    "Src_Mixer1",
    "Src_Mixer2",
    "Src_Mixer3",
    "Src_Mixer4",
    "Src_Multiplier1",
    "Src_Multiplier2"
};

/** The source a tag of this name stands for (exact, case-sensitive), or -1. */
inline int sourceFor (const juce::String& componentName)
{
    for (int i = 0; i < numSources; ++i)
        if (componentName == names[i])
            return i;

    return -1;
}

} // namespace SourceTagNames
