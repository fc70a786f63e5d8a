/*
 * Paints a framed cyan tag with its text centred and starts a "Mod Source" drag from the nearest
 * DragAndDropContainer. Slots that receive the drop identify the source by this component's name.
 */
#include "ModSourceComponent.h"
#include "ControlTooltip.h"
#include "FontScaling.h"
#include "MorvantaLook.h"

using namespace juce;

ModSourceComponent::ModSourceComponent (const String& tagText)
{
    setName ("Mod Source Component");
    referenceHeight = 20.0f;
    referenceFontHeight = 14.0f;
    setSize (145, 20);
    font = Font (Font::getDefaultSansSerifFontName(), 14.0f, Font::plain);
    text = tagText;
    setTooltip (ControlTooltip::forSourceTag);
}

void ModSourceComponent::mouseDrag (const MouseEvent&)
{
    // This is called for every drag move. The isDragAndDropActive check starts the drag only once
    // per gesture, and nothing happens without a container above.
    auto* container = DragAndDropContainer::findParentDragContainerFor (this);

    if (container != nullptr && ! container->isDragAndDropActive())
        container->startDragging (dragDescription, this, ScaledImage(), false);
}

void ModSourceComponent::paint (Graphics& g)
{
    g.fillAll (Colour (MorvantaLook::accentHalf));
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
    g.setColour (Colours::black);
    g.setFont (font);
    g.drawText (text, getLocalBounds(), Justification::centred, true);
}

void ModSourceComponent::resized()
{
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
}
