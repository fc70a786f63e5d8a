#pragma once

#include "../../plugin/EditorRequests.h"
#include "../../plugin/ParameterAccess.h"
#include "../../plugin/PresetAccess.h"
#include "../MorvantaLook.h"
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

    /** Loads the file the "Load Preset" dialog answered with, as one undo step; an empty
        file (a cancelled dialog) loads nothing. */
    void loadChosenFile (const juce::File& file);
    /** The "Load Preset" dialog while one has been opened. */
    juce::FileChooser* getLoadChooser() { return loadChooser.get(); }

    juce::TextButton& getMenuButton() { return menuButton; }
    juce::Label& getMenuLabel() { return menuLabel; }
    const juce::Font& getFont() const { return font; }

private:
    ParameterAccess& parameters;
    PresetAccess& presets;
    EditorRequests& requests;

    void resetToDefault (int index);
    /** Opens the "Load Preset" dialog; it answers later, without holding up the message loop. */
    void chooseFileToLoad();

    MorvantaLook look;
    juce::Font font;
    float referenceFontHeight = 15.0f;
    float referenceHeight = 20.0f;
    juce::Label menuLabel { "menu label", "MENU" };
    juce::TextButton menuButton { "menu button" };
    std::unique_ptr<juce::FileChooser> loadChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuButtonComponent)
};
