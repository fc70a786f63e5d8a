#pragma once

#include "../plugin/EditorRequests.h"
#include "../plugin/ParameterAccess.h"
#include "../plugin/PresetAccess.h"
#include "MorvantaLook.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The MENU button and its commands: reset the routing, the modulation depths or every
    parameter, restore the editor's default size, show the modulations on the knobs and
    in the patch view (a switch, ticked while on), lock the Buffers and synced LFOs to
    the host's beat (a switch of the patch, ticked while on), load a preset file, or
    switch the tooltips on or off. */
class MenuButtonComponent : public juce::Component,
                            public juce::Button::Listener
{
public:
    enum Command
    {
        resetAudioRouting = 1,
        resetModDepths,
        revertToDefaults,
        resetUiSize,
        loadPreset,
        showTooltips,
        showModulation,
        beatLock
    };

    MenuButtonComponent (ParameterAccess& parameters, PresetAccess& presets, EditorRequests& requests);
    ~MenuButtonComponent() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** The menu as shown, drawn with this component's own look. */
    juce::PopupMenu buildMenu();

    /** Carries out a menu choice; 0 (a dismissed menu) does nothing. */
    void perform (int commandId);

    juce::TextButton& getMenuButton() { return menuButton; }
    juce::Label& getMenuLabel() { return menuLabel; }
    const juce::Font& getFont() const { return font; }

private:
    ParameterAccess& parameters;
    PresetAccess& presets;
    EditorRequests& requests;

    void resetToDefault (int index);

    MorvantaLook look;
    juce::Font font;
    float referenceFontHeight = 15.0f;
    float referenceHeight = 20.0f;
    juce::Label menuLabel { "menu label", "MENU" };
    juce::TextButton menuButton { "menu button" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuButtonComponent)
};
