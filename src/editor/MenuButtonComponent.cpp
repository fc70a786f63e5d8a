/*
 * Shows a button over a caption; the button opens a menu of reset and preset commands for the
 * processor. Choosing an item runs perform at once, and perform wraps each command in one
 * edit-history step. Parameter changes are written to the processor, and its listeners are told of
 * them. The caption's font keeps pace with the component's height from one layout to the next.
 * Commands do nothing until the processor pointer is set.
 */
#include "MenuButtonComponent.h"
#include "../plugin/MorvantaAudioProcessor.h"
#include "MorvantaLook.h"

using namespace juce;

MenuButtonComponent::MenuButtonComponent()
{
    setName ("Menu Button Component");

    addAndMakeVisible (menuLabel);
    menuLabel.setFont (Font (15.0f));
    MorvantaLook::setUpCaption (menuLabel, Colours::black);

    addAndMakeVisible (menuButton);
    menuButton.setButtonText ({});
    menuButton.addListener (this);
    menuButton.setColour (TextButton::buttonColourId, Colours::black);
    menuButton.setColour (TextButton::buttonOnColourId, Colour (0x80000000));
    menuButton.setColour (TextButton::textColourOnId, Colours::black);
    menuButton.setColour (TextButton::textColourOffId, Colours::black);

    // These are the reference values for font scaling: a 15-point font at a height of 20 pixels,
    // so a later height of 40 gives a 30-point font.
    referenceFontHeight = 15.0f;
    referenceHeight = 20.0f;
    setSize (100, 20);

    font = Font (Font::getDefaultSansSerifFontName(), 15.0f, Font::plain);
    menuLabel.setFont (font);
}

MenuButtonComponent::~MenuButtonComponent() = default;

void MenuButtonComponent::resized()
{
    menuLabel.setBounds (getLocalBounds());
    menuButton.setBounds (getLocalBounds());

    const auto h = (float) getHeight();

    // Scales the font by the ratio to the last laid-out height, then takes the new font and height
    // as the next reference; the check stops a zero height from being used as a divisor.
    if (referenceHeight > 0.0f)
        font.setHeight (h / referenceHeight * referenceFontHeight);

    referenceFontHeight = font.getHeight();
    menuLabel.setFont (font);
    referenceHeight = h;
}

PopupMenu MenuButtonComponent::buildMenu()
{
    PopupMenu menu;
    menu.setLookAndFeel (&look);
    menu.addItem (resetAudioRouting, "Reset audio routing");
    menu.addItem (resetModDepths, "Reset mod depths");
    menu.addItem (revertToDefaults, "Revert to default settings");
    menu.addSeparator();
    menu.addItem (resetUiSize, "Reset UI Size");
    menu.addSeparator();
    menu.addItem (loadPreset, "Load Preset");
    return menu;
}

void MenuButtonComponent::buttonClicked (Button* button)
{
    if (button != &menuButton)
        return;

    // showMenu blocks until the menu closes and returns the chosen id, or 0 when the menu is
    // dismissed; 0 falls through to the default case.
    perform (buildMenu().showMenu (PopupMenu::Options().withTargetComponent (&menuButton)));
}

void MenuButtonComponent::resetToDefault (int index)
{
    // Writes the parameter's default and also notifies listeners, so the controls that show it
    // update.
    const auto value = processor->getParameterRecord (index).getDefaultNormalised();
    processor->setParameter (index, value);
    processor->sendParamChangeMessageToListeners (index, value);
}

void MenuButtonComponent::perform (int commandId)
{
    if (processor == nullptr)
        return;

    // Whatever a command changes is one undo step.
    const EditHistory::ScopedStep step (processor->getEditHistory());

    switch (commandId)
    {
        case resetAudioRouting:
            // Input sources, Mixer 1's sources, input levels, Mixer 1's mix: the default chains.
            for (int index : { 118, 120, 122, 124, 126, 128, 130, 40, 41, 119, 121, 123, 125, 127, 129, 131, 42 })
                resetToDefault (index);
            break;

        case resetModDepths:
            // Sets every second index from 57 to 117, which is 31 parameters, to zero rather than
            // to their defaults.
            for (int index = 57; index <= 117; index += 2)
            {
                processor->setParameter (index, 0.0f);
                processor->sendParamChangeMessageToListeners (index, 0.0f);
            }
            break;

        case revertToDefaults:
            for (int index = 0; index < MorvantaAudioProcessor::numParameters; ++index)
                resetToDefault (index);

            processor->setCurrentPresetName ("Init");
            break;

        case resetUiSize:
            processor->editorWidth.store (1000.0f, std::memory_order_relaxed);
            processor->editorHeight.store (700.0f, std::memory_order_relaxed);
            // Release ordering makes the width and height stores visible before the flag that asks
            // for the resize.
            processor->editorResizeRequested.store (true, std::memory_order_release);
            break;

        case loadPreset:
        {
            FileChooser chooser ("Load Preset", File::getSpecialLocation (File::userHomeDirectory), "*.mvp");

            if (chooser.browseForFileToOpen())
                processor->loadPresetFile (chooser.getResult());

            break;
        }

        default:
            break;
    }
}
