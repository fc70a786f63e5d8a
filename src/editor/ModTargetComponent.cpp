#include "ModTargetComponent.h"
#include "../plugin/ParameterAccess.h"
#include "ControlTooltip.h"
#include "FontScaling.h"
#include "MorvantaLook.h"
#include "SourceTagNames.h"

using namespace juce;

ModTargetComponent::ModTargetComponent (ParameterAccess& parameterAccess, int index)
    : parameters (parameterAccess), parameterIndex (index)
{
    setName ("Mod Target Component");
    referenceHeight = 20.0f;
    referenceFontHeight = 14.0f;
    setSize (145, 20);
    font = Font (Font::getDefaultSansSerifFontName(), 14.0f, Font::plain);
    backgroundColour = Colours::black;
    text = "None";

    startPolling();
}

ModTargetComponent::~ModTargetComponent()
{
    stopPolling();
}

void ModTargetComponent::paint (Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
    g.setFont (font);
    g.drawText (text, getLocalBounds(), Justification::centred, true);
}

void ModTargetComponent::resized()
{
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
}

void ModTargetComponent::mouseDown (const MouseEvent& e)
{
    if (ControlMenu::isMenuClick (e))
        controlMenu.show (parameterIndex);
}

String ModTargetComponent::getTooltip()
{
    return ControlTooltip::forSlot (parameters, parameterIndex);
}

bool ModTargetComponent::isInterestedInDragSource (const SourceDetails&)
{
    return true;
}

void ModTargetComponent::itemDragEnter (const SourceDetails&)
{
    setBackground (Colour (hoverColour));
}

void ModTargetComponent::itemDragExit (const SourceDetails&)
{
    setBackground (Colours::black);
}

void ModTargetComponent::itemDropped (const SourceDetails& details)
{
    setBackground (Colours::black);

    auto* tag = details.sourceComponent.get();

    if (tag == nullptr)
        return;

    const int source = SourceTagNames::sourceFor (tag->getName());

    if (source < 0)
        return;

    // The slot's text follows at the next poll, from the processor.
    parameters.applyParameterEdit (parameterIndex, parameters.getParameterRecord (parameterIndex).normalisedForWhole (source));
}

void ModTargetComponent::poll()
{
    // 69 slots poll at all times: while no value is stored anywhere, there is nothing new
    // to show. The count is read before the value it covers.
    const auto stores = PluginParameter::valuesStored();

    if (! pollDue && stores == storesSeen)
        return;

    pollDue = false;
    storesSeen = stores;

    // The source name follows from the real value alone, so an unchanged value is not
    // looked up again.
    const float real = parameters.getParameterRecord (parameterIndex).getRealValue();

    if (real == textShownFor)
        return;

    textShownFor = real;
    auto newText = parameters.getParameterValueText (parameterIndex);

    // A new value may still name the same source, which draws the same screen.
    if (newText == text)
        return;

    text = newText;
    repaint();
}

void ModTargetComponent::setBackground (Colour colour)
{
    backgroundColour = colour;
    repaint();
}
