/*
 * Builds every module panel of the controls view and places each on a grid of fractions of the
 * panel's size, so the layout scales with the editor. The constructor creates the four LFO and
 * four Mixer panels, which are held through pointers, and only then sets the size. resized can
 * therefore rely on every panel existing. Painting draws only the black ground and the outer
 * frame; each panel paints itself.
 */
#include "ControlsPanel.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"

using namespace juce;

ControlsPanel::ControlsPanel (ParameterAccess& parameterAccess, PresetAccess& presetAccess)
    : parameters (parameterAccess), presets (presetAccess)
{
    setName ("Controls Panel");

    for (auto* panel : std::initializer_list<Component*> { &buffer1Panel, &buffer2Panel, &filter1Panel, &filter2Panel, &crusher1Panel, &crusher2Panel, &dryWetPanel })
        addAndMakeVisible (panel);

    // Numbers 1 to 4 give each LFO its own module and its title; the panel is stored at index n -
    // 1.
    for (int n = 1; n <= 4; ++n)
    {
        lfos[(size_t) n - 1] = std::make_unique<LfoComponent> (parameters, n, "LFO " + String (n));
        addAndMakeVisible (*lfos[(size_t) n - 1]);
    }

    for (int n = 1; n <= 4; ++n)
    {
        mixers[(size_t) n - 1] = std::make_unique<MixerComponent> (parameters, n, "Mixer " + String (n));
        addAndMakeVisible (*mixers[(size_t) n - 1]);
    }

    addAndMakeVisible (multiplier1Panel);
    addAndMakeVisible (multiplier2Panel);
    addAndMakeVisible (presetComponent);

    // This comes last because setting the size runs resized, which dereferences every LFO and
    // Mixer pointer; called earlier, it would meet empty pointers.
    setSize (980, 680);
}

ControlsPanel::~ControlsPanel() = default;

void ControlsPanel::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    // The outer frame is 2 pixels thick, while each module panel draws its own with 1.
    MorvantaLook::drawFrame (g, getLocalBounds(), 2);
}

void ControlsPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    auto place = [w, h] (Component& c, float x, float y, float cw, float ch)
    { c.setBounds (proportionalBounds (w, h, x, y, cw, ch)); };

    // The upper half uses quarter widths: Buffer, Filter and Crusher fill columns one to three,
    // Buffer 1, Filter 1 and Crusher 1 in the top row and the module 2 panels in the second.
    place (buffer1Panel, 0.0f, 0.0f, 0.25f, 0.25f);
    place (buffer2Panel, 0.0f, 0.25f, 0.25f, 0.25f);
    place (filter1Panel, 0.25f, 0.0f, 0.25f, 0.25f);
    place (filter2Panel, 0.25f, 0.25f, 0.25f, 0.25f);
    place (crusher1Panel, 0.5f, 0.0f, 0.25f, 0.25f);
    place (crusher2Panel, 0.5f, 0.25f, 0.25f, 0.25f);
    place (dryWetPanel, 0.75f, 0.25f, 0.25f, 0.25f);

    // The lower half uses fifths: LFOs and Mixers take the first four columns, and the multipliers
    // at 0.8 fill the fifth.
    constexpr float lowerColumnX[4] = { 0.0f, 0.2f, 0.4f, 0.6f };

    for (size_t i = 0; i < 4; ++i)
        place (*lfos[i], lowerColumnX[i], 0.5f, 0.2f, 0.25f);

    for (size_t i = 0; i < 4; ++i)
        place (*mixers[i], lowerColumnX[i], 0.75f, 0.2f, 0.25f);

    place (multiplier1Panel, 0.8f, 0.5f, 0.2f, 0.25f);
    place (multiplier2Panel, 0.8f, 0.75f, 0.2f, 0.25f);
    // The preset bar takes the top-right quarter cell above the Dry/Wet panel.
    place (presetComponent, 0.75f, 0.0f, 0.25f, 0.25f);
}
