/*
 * Builds the panel for one of two modules of a kind: three knobs on consecutive parameters, each
 * with a modulation source and depth control found through the table's routing, plus the tag and
 * its lock mark. Every bound is a fraction of the panel's size, so the layout scales with the
 * panel.
 */
#include "ThreeKnobModulePanel.h"
#include "../../params/ParameterTable.h"
#include "../../plugin/ParameterAccess.h"
#include "../../plugin/RandomExclusions.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"
#include "RandomExclusionMenuItem.h"

using namespace juce;

namespace
{
// Left edges of the three columns as fractions of the width; each column is 0.25 wide, leaving
// gaps of 0.075 and a 0.05 margin at both ends.
constexpr float columnX[3] = { 0.05f, 0.375f, 0.7f };

int firstKnobOf (const ThreeKnobModulePanel::Module& module, int moduleNumber)
{
    // Any module number other than 1 selects the second module, one module stride past the first
    // module's parameters.
    return module.firstKnobParameter + ParamIndex::moduleStride * (moduleNumber == 1 ? 0 : 1);
}
} // namespace

ThreeKnobModulePanel::ThreeKnobModulePanel (ParameterAccess& parameters, const Module& module, int moduleNumber, const String& title)
    : sourceTag (title),
      lockMark (parameters.getRandomExclusions(), *RandomExclusions::moduleOfParameter (firstKnobOf (module, moduleNumber)))
{
    const int second = moduleNumber == 1 ? 0 : 1;
    sourceTag.setName (module.tagNames[second]);

    for (int c = 0; c < 3; ++c)
    {
        const int knobParameter = firstKnobOf (module, moduleNumber) + c;
        knobs[c] = std::make_unique<ParameterKnob> (parameters, knobParameter, module.captions[c]);
        // Every knob's menu gets the RANDOM exclusion item as its extra items.
        knobs[c]->getControlMenu().setExtraItems (RandomExclusionMenuItem::forKnobs (parameters.getRandomExclusions()));
        addAndMakeVisible (*knobs[c]);
    }

    addAndMakeVisible (sourceTag);
    addChildComponent (lockMark); // over the tag; it shows itself while the module is locked

    for (int c = 0; c < 3; ++c)
    {
        // Every control of these modules carries a modulation slot.
        const auto routing = *ParameterTable::routingOf (knobs[c]->parameterIndex);
        // The routing gives the indices of the source and depth parameters that modulate this
        // knob.
        targets[c] = std::make_unique<ModTargetComponent> (parameters, ParameterTable::modulationSourceIndex (routing));
        depths[c] = std::make_unique<ModDepthComponent> (parameters, ParameterTable::modulationDepthIndex (routing));
        addAndMakeVisible (*targets[c]);
        addAndMakeVisible (*depths[c]);
    }

    setSize (250, 175);
}

void ThreeKnobModulePanel::resized()
{
    const int w = getWidth(), h = getHeight();

    for (int c = 0; c < 3; ++c)
    {
        // From top to bottom, the knob spans 20 % to 65 % of the height, the source sits at 70 %
        // and the depth at 85 %, each in its column.
        knobs[c]->setBounds (proportionalBounds (w, h, columnX[c], 0.2f, 0.25f, 0.45f));
        targets[c]->setBounds (proportionalBounds (w, h, columnX[c], 0.7f, 0.25f, 0.1f));
        depths[c]->setBounds (proportionalBounds (w, h, columnX[c], 0.85f, 0.25f, 0.1f));
    }

    sourceTag.setBounds (proportionalBounds (w, h, 0.0f, 0.0f, 1.0f, 0.15f));
    // This follows the tag's placement, so the mark is laid out against the tag's current bounds.
    lockMark.setBounds (RandomLockMark::boundsInHeader (sourceTag.getBounds()));
}

void ThreeKnobModulePanel::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
}
