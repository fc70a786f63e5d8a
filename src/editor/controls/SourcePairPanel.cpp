#include "SourcePairPanel.h"
#include "../../plugin/ParameterAccess.h"
#include "../../plugin/RandomExclusions.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "SourceList.h"

using namespace juce;

SourcePairPanel::SourcePairPanel (ParameterAccess& parameterAccess, const String& title, const String& tagName, int sourceA, int sourceB)
    : parameters (parameterAccess),
      sourceTag (title),
      sourceAParameter (sourceA),
      sourceBParameter (sourceB),
      lockMark (parameterAccess.getRandomExclusions(), *RandomExclusions::moduleOfParameter (sourceA))
{
    for (auto* box : { &sourceABox, &sourceBBox })
    {
        addAndMakeVisible (*box);
        SourceList::setUp (*box, *this);
        box->setColour (ComboBox::textColourId, Colour (MorvantaLook::accent));
    }

    addAndMakeVisible (sourceTag);
    sourceTag.setName (tagName);
    addChildComponent (lockMark); // over the tag; it shows itself while the module is locked

    // The panels size themselves: a size set here would lay out before they exist.
    startPolling();
}

SourcePairPanel::~SourcePairPanel()
{
    stopPolling();
    sourceABox.removeListener (this);
    sourceBBox.removeListener (this);
}

void SourcePairPanel::comboBoxChanged (ComboBox* box)
{
    if (box != &sourceABox && box != &sourceBBox)
        return;

    const int parameter = box == &sourceABox ? sourceAParameter : sourceBParameter;
    parameters.applyParameterEdit (parameter, SourceList::valueOfSelection (*box, parameters.getParameterRecord (parameter)));

    // The next poll shows the parameter's value whatever the list shows now.
    shownA = shownB = std::numeric_limits<float>::quiet_NaN();
}

void SourcePairPanel::poll()
{
    // Finding a list's item walks its menu; an unchanged value keeps the item it has.
    const float a = parameters.getParameterValue (sourceAParameter);
    const float b = parameters.getParameterValue (sourceBParameter);

    if (a != shownA)
        SourceList::showValue (sourceABox, parameters.getParameterRecord (sourceAParameter), a);

    if (b != shownB)
        SourceList::showValue (sourceBBox, parameters.getParameterRecord (sourceBParameter), b);

    shownA = a;
    shownB = b;
}

void SourcePairPanel::layOutSources (float listX)
{
    const int w = getWidth(), h = getHeight();

    sourceTag.setBounds (proportionalBounds (w, h, 0.0f, 0.0f, 1.0f, 0.15f));
    lockMark.setBounds (RandomLockMark::boundsInHeader (sourceTag.getBounds()));
    sourceABox.setBounds (proportionalBounds (w, h, listX, 0.25f, 0.55f, 0.12f));
    sourceBBox.setBounds (proportionalBounds (w, h, listX, 0.7f, 0.55f, 0.12f));
}

void SourcePairPanel::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
}
