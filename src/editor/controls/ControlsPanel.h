/*
 * Holds every module panel of the controls view, plus the preset bar, as members built from the
 * shared parameter and preset access. Most panels are initialized in place, in declaration order.
 * The LFOs and Mixers are held in arrays of pointers that stay empty until the constructor fills
 * them. The getters give other code direct access to each panel by module number.
 */
#pragma once

#include "../../plugin/ParameterAccess.h"
#include "../../plugin/PresetAccess.h"
#include "../frame/PresetComponent.h"
#include "BufferComponent.h"
#include "CrusherComponent.h"
#include "DryWetComponent.h"
#include "FilterComponent.h"
#include "LfoComponent.h"
#include "MixerComponent.h"
#include "MultiplierComponent.h"
#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/** The controls view: one panel per module on a grid, and the preset bar. The upper
    half has four columns, the lower half five; every row is a quarter of the height. */
class ControlsPanel : public juce::Component
{
public:
    ControlsPanel (ParameterAccess& parameters, PresetAccess& presets);
    ~ControlsPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /* For each two-module getter here, n equal to 1 selects the first panel; any other value
       selects the second. */
    BufferComponent& getBufferPanel (int n) { return n == 1 ? buffer1Panel : buffer2Panel; }
    FilterComponent& getFilterPanel (int n) { return n == 1 ? filter1Panel : filter2Panel; }
    CrusherComponent& getCrusherPanel (int n) { return n == 1 ? crusher1Panel : crusher2Panel; }
    DryWetComponent& getDryWetPanel() { return dryWetPanel; }
    /* The LFO and Mixer getters index n - 1 without a check, so n must be 1 to 4. */
    LfoComponent& getLfoPanel (int n) { return *lfos[(size_t) n - 1]; }
    MixerComponent& getMixerPanel (int n) { return *mixers[(size_t) n - 1]; }
    MultiplierComponent& getMultiplierPanel (int n) { return n == 1 ? multiplier1Panel : multiplier2Panel; }
    PresetComponent& getPresetComponent() { return presetComponent; }

private:
    /* These references must stay declared before the panels: members initialize in declaration
       order, and each panel's initializer reads parameters or presets. */
    ParameterAccess& parameters;
    PresetAccess& presets;

    BufferComponent buffer1Panel { parameters, 1, "Buffer 1" };
    BufferComponent buffer2Panel { parameters, 2, "Buffer 2" };
    FilterComponent filter1Panel { parameters, 1, "Filter 1" };
    FilterComponent filter2Panel { parameters, 2, "Filter 2" };
    CrusherComponent crusher1Panel { parameters, 1, "Crusher 1" };
    CrusherComponent crusher2Panel { parameters, 2, "Crusher 2" };
    DryWetComponent dryWetPanel { parameters };
    /* These arrays stay empty until the constructor creates each panel in turn. */
    std::array<std::unique_ptr<LfoComponent>, 4> lfos;
    std::array<std::unique_ptr<MixerComponent>, 4> mixers;
    MultiplierComponent multiplier1Panel { parameters, 1, "Multiplier 1" };
    MultiplierComponent multiplier2Panel { parameters, 2, "Multiplier 2" };
    /* The preset bar gets the parameters' edit history alongside the preset access. */
    PresetComponent presetComponent { presets, parameters.getEditHistory() };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlsPanel)
};
