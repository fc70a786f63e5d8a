/*
 * Builds the output stage's panel and lays it out in fractions of its size. The Dry/Wet target and
 * depth controls come from Dry_Wet's modulation routing. Both knobs get the random-exclusion menu
 * items. The lock mark follows the header's bounds. The header font is rescaled from a 19-point
 * reference at 175 pixels of height on each resize.
 */
#include "DryWetComponent.h"
#include "../../params/ParameterTable.h"
#include "../../plugin/ParameterAccess.h"
#include "../../plugin/RandomExclusions.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "RandomExclusionMenuItem.h"

using namespace juce;

DryWetComponent::DryWetComponent (ParameterAccess& parameters)
    : dryWetTarget (parameters, ParameterTable::modulationSourceIndex (*ParameterTable::routingOf (ParamIndex::Dry_Wet))),
      dryWetDepth (parameters, ParameterTable::modulationDepthIndex (*ParameterTable::routingOf (ParamIndex::Dry_Wet))),
      dryWetKnob (parameters, ParamIndex::Dry_Wet, "Dry/Wet"),
      gainKnob (parameters, ParamIndex::Global_Gain, "Gain"),
      lockMark (parameters.getRandomExclusions(), *RandomExclusions::moduleOfParameter (ParamIndex::Dry_Wet))
{
    setName ("DryWet Component");

    addAndMakeVisible (header);
    MorvantaLook::setUpCaption (header, Colours::black);
    header.setColour (Label::backgroundColourId, Colour (MorvantaLook::accentHalf));
    header.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));

    // Both knobs' control menus receive the same random-exclusion items, built from the
    // parameters' exclusion set.
    for (auto* knob : { &dryWetKnob, &gainKnob })
        knob->getControlMenu().setExtraItems (RandomExclusionMenuItem::forKnobs (parameters.getRandomExclusions()));

    addAndMakeVisible (dryWetKnob);
    addAndMakeVisible (gainKnob);
    addAndMakeVisible (dryWetTarget);
    addAndMakeVisible (dryWetDepth);
    // The lock mark is added last, so it lies above the header it is placed over.
    addChildComponent (lockMark); // over the header; it shows itself while the module is locked

    setSize (250, 175);
    // These restate the members' defaults. Together with the 175-pixel size set just above, they
    // are the reference point that later rescaling works from.
    referenceHeight = 175.0f;
    referenceFontHeight = 19.0f;
    font = Font (Font::getDefaultSansSerifFontName(), 19.0f, Font::plain);
    header.setFont (font);
}

void DryWetComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    // The header is a fixed fraction of the height: at the reference 175 pixels, 0.1486 × 175
    // rounds to 26.
    header.setBounds (0, 0, w, roundToInt (0.1486f * (float) h));
    // This must follow the header's placement, because the mark's bounds are derived from the
    // header's bounds.
    lockMark.setBounds (RandomLockMark::boundsInHeader (header.getBounds()));
    dryWetKnob.setBounds (proportionalBounds (w, h, 0.1f, 0.2f, 0.35f, 0.45f));
    // The Gain knob spans 0.65 of the height against Dry/Wet's 0.45, which makes it the larger
    // one.
    gainKnob.setBounds (proportionalBounds (w, h, 0.55f, 0.225f, 0.35f, 0.65f));
    dryWetTarget.setBounds (proportionalBounds (w, h, 0.1f, 0.7f, 0.35f, 0.1f));
    dryWetDepth.setBounds (proportionalBounds (w, h, 0.1f, 0.85f, 0.35f, 0.1f));

    // The font is recomputed from the 19-point reference at 175 pixels for the current height,
    // then given back to the header.
    rescaleFont (font, referenceFontHeight, referenceHeight, (float) h);
    header.setFont (font);
}

void DryWetComponent::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
}
