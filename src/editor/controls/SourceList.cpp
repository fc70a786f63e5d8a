/*
 * Fills the source lists and converts between a list's selection and its selector parameter's
 * normalised value, using the record's whole-number mapping.
 */
#include "SourceList.h"
#include "../../params/ParameterText.h"
#include "../../params/Source.h"
#include "../MorvantaLook.h"

using namespace juce;

void SourceList::setUp (ComboBox& box, ComboBox::Listener& listener)
{
    box.setEditableText (false);
    box.setJustificationType (Justification::centredLeft);
    box.setTextWhenNothingSelected ({});
    box.setTextWhenNoChoicesAvailable ("(no choices)");

    // Ids start at 1 because a ComboBox uses id 0 to mean no selection.
    for (int p = 0; p < numSources; ++p)
        box.addItem (String (ParameterText::sourceName (p)), p + 1);

    box.addListener (&listener);

    // 15 at 18 pixels, the list's height in the editor at its reference size 1000 x 700.
    MorvantaLook::scaleListText (box, 15.0f, 18.0f);
}

float SourceList::valueOfSelection (const ComboBox& box, const PluginParameter& selector)
{
    // The item's position is the source number, since the items were added in source order.
    return selector.normalisedForWhole (box.getSelectedItemIndex());
}

void SourceList::showValue (ComboBox& box, const PluginParameter& selector, float normalisedValue)
{
    const int p = selector.toWhole (normalisedValue);
    const int id = box.getItemId (p); // 0 when there is no item at p
    // An id of 0 clears the selection without sending a change message.
    box.setSelectedId (id, dontSendNotification);
}
