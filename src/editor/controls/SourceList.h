#pragma once

#include "../../params/PluginParameter.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The drop-down lists of the Mixer and Multiplier panels: all 18 sources, the item at
    position p (id p + 1) standing for source p, stored as p / 17. */
namespace SourceList
{
/** Fills a new list with the 18 sources and makes the panel its listener. */
void setUp (juce::ComboBox& box, juce::ComboBox::Listener& listener);

/** The normalised value the selector's record takes for the selected source, p / 17 in
    single precision. */
float valueOfSelection (const juce::ComboBox& box, const PluginParameter& selector);

/** Selects the item a normalised value of the selector stands for (the truncation of
    v x 17), without a change message; a value outside the list selects nothing. */
void showValue (juce::ComboBox& box, const PluginParameter& selector, float normalisedValue);
} // namespace SourceList
