/*
 * Builds the MENU popup on each click and turns the chosen item into one command. The modulation
 * display and beat lock flip flags held by EditorRequests and return at once. Load Preset opens a
 * file dialog whose answer arrives later and is passed to the edit history as a request. Every
 * other command runs inside one EditHistory::ScopedStep: the resets write parameters through
 * ParameterAccess, and the UI size and tooltips go to EditorRequests. The ticks on the switch
 * items are read from EditorRequests each time the menu is built, so they match the state at the
 * moment of the click.
 */
#include "MenuButtonComponent.h"
#include "../../params/ParameterTable.h"
#include "../../plugin/EditHistory.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"

using namespace juce;

namespace
{
// Input sources, Mixer 1's sources, input levels, Mixer 1's mix: the default chains, in
// the order they are reset.
constexpr int audioRoutingParameters[] = {
    ParamIndex::Buffer1_InputSrc,
    ParamIndex::Buffer2_InputSrc,
    ParamIndex::Filter1_InputSrc,
    ParamIndex::Filter2_InputSrc,
    ParamIndex::Crusher1_InputSrc,
    ParamIndex::Crusher2_InputSrc,
    ParamIndex::Dry_Wet_InputSrc,
    ParamIndex::Mixer1_SourceA,
    ParamIndex::Mixer1_SourceB,
    ParamIndex::Buffer1_InputLevel,
    ParamIndex::Buffer2_InputLevel,
    ParamIndex::Filter1_InputLevel,
    ParamIndex::Filter2_InputLevel,
    ParamIndex::Crusher1_InputLevel,
    ParamIndex::Crusher2_InputLevel,
    ParamIndex::Dry_Wet_InputLevel,
    ParamIndex::Mixer1_Mix
};
} // namespace

// Only references are stored, so the parameter, preset and request objects must outlive this
// component.
MenuButtonComponent::MenuButtonComponent (ParameterAccess& parameterAccess, PresetAccess& presetAccess, EditorRequests& editorRequests)
    : parameters (parameterAccess), presets (presetAccess), requests (editorRequests)
{
    setName ("Menu Button Component");

    // The label and the button get the same bounds in resized(); the button is added later, so it
    // lies in front and takes the clicks, and its empty text leaves the label's "MENU" showing.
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

    // The reference heights are set before setSize, because the resize that setSize causes already
    // calls resized() and rescales from them.
    referenceFontHeight = 15.0f;
    referenceHeight = 20.0f;
    setSize (100, 20);

    // The font is built after setSize, so the label starts at the 15-pixel reference font whatever
    // that first resize did to the earlier one.
    font = Font (Font::getDefaultSansSerifFontName(), 15.0f, Font::plain);
    menuLabel.setFont (font);
}

MenuButtonComponent::~MenuButtonComponent() = default;

void MenuButtonComponent::resized()
{
    menuLabel.setBounds (getLocalBounds());
    menuButton.setBounds (getLocalBounds());

    rescaleFont (font, referenceFontHeight, referenceHeight, (float) getHeight());
    menuLabel.setFont (font);
}

// The item ids are the Command values, which start at 1 because showMenu answers 0 for a dismissed
// menu.
PopupMenu MenuButtonComponent::buildMenu()
{
    PopupMenu menu;
    // The look is a member, so it outlives the menu, which closes before buttonClicked returns.
    menu.setLookAndFeel (&look);
    menu.addItem (resetAudioRouting, "Reset audio routing");
    menu.addItem (resetModDepths, "Reset mod depths");
    menu.addItem (revertToDefaults, "Revert to default settings");
    menu.addSeparator();
    menu.addItem (resetUiSize, "Reset UI Size");
    menu.addItem (showModulation, "Show Modulation", true, requests.isModulationShown());
    menu.addSeparator();
    menu.addItem (beatLock, "Beat Lock", true, requests.isBeatLocked());
    menu.addSeparator();
    menu.addItem (loadPreset, "Load Preset");
    menu.addSeparator();
    menu.addItem (showTooltips, "Show Tooltips", true, requests.getShowTooltips());
    return menu;
}

void MenuButtonComponent::buttonClicked (Button* button)
{
    if (button != &menuButton)
        return;

    // The blocking showMenu returns the chosen id, or 0, and perform acts on it at once.
    perform (buildMenu().showMenu (PopupMenu::Options().withTargetComponent (&menuButton)));
}

void MenuButtonComponent::resetToDefault (int index)
{
    // Each parameter is reset to its own default in normalised form, and the host is notified.
    parameters.setParameterNotifyingHost (index, parameters.getParameterRecord (index).getDefaultNormalised());
}

void MenuButtonComponent::perform (int commandId)
{
    // A view option, not an edit: nothing for the undo history.
    if (commandId == showModulation)
    {
        requests.setModulationShown (! requests.isModulationShown());
        return;
    }

    // An option of the patch that no parameter holds: the host state carries it.
    if (commandId == beatLock)
    {
        requests.setBeatLocked (! requests.isBeatLocked());
        return;
    }

    // The dialog answers later; the load is recorded as a preset choice is.
    if (commandId == loadPreset)
    {
        chooseFileToLoad();
        return;
    }

    // Whatever a command changes is one undo step.
    const EditHistory::ScopedStep step (parameters.getEditHistory());

    switch (commandId)
    {
        case resetAudioRouting:
            // The routing array has 17 entries: 7 input sources, Mixer 1's two sources, 7 input
            // levels and Mixer 1's mix, reset in that order.
            for (int index : audioRoutingParameters)
                resetToDefault (index);
            break;

        case resetModDepths:
            // Depths go to 0 normalised rather than to their defaults; each k from 0 to
            // numModulationTargets - 1 is taken as a ModRouting to find its depth parameter.
            for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
            {
                const int index = ParameterTable::modulationDepthIndex (ModRouting (k));
                parameters.setParameterNotifyingHost (index, 0.0f);
            }
            break;

        case revertToDefaults:
            for (int index = 0; index < ParameterTable::numParameters; ++index)
                resetToDefault (index);

            // The name is set once every value has been reset.
            presets.setCurrentPresetName ("Init");
            break;

        case resetUiSize:
            // 1000 x 700 is the editor's reference size.
            requests.requestEditorSize (1000.0f, 700.0f);
            break;

        case showTooltips:
            requests.setShowTooltips (! requests.getShowTooltips());
            break;

        default:
            break;
    }
}

void MenuButtonComponent::chooseFileToLoad()
{
    // The chooser is kept in a member so that it lives while the dialog is open; opening a second
    // one replaces the first.
    loadChooser = std::make_unique<FileChooser> ("Load Preset", File::getSpecialLocation (File::userHomeDirectory), "*.mvp");
    loadChooser->launchAsync (FileBrowserComponent::openMode | FileBrowserComponent::canSelectFiles,
                              [safeThis = SafePointer<MenuButtonComponent> (this)] (const FileChooser& chooser)
                              {
                                  // The SafePointer is null once this component has been deleted,
                                  // and the answer is then dropped.
                                  if (safeThis != nullptr)
                                      safeThis->loadChosenFile (chooser.getResult());
                              });
}

void MenuButtonComponent::loadChosenFile (const File& file)
{
    // A cancelled dialog answers with no file.
    if (file == File())
        return;

    // The file is captured by value; the edit history runs the load and records it.
    parameters.getEditHistory().recordRequest ([this, file]
                                               { return presets.loadPresetFile (file); });
}
