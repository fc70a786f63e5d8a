/*
 * Extends JUCE's standalone plug-in window with a fixed-tempo play head. The constructor restores
 * the stored tempo, registers the play head as a device callback and puts it on the processor; the
 * destructor undoes both. The Options button shows the framework's menu items plus a tempo entry,
 * and the choice is handled after the menu closes. Resetting the state makes a new processor,
 * which is why the play head is attached again.
 */
#include "StandaloneWindow.h"

namespace
{
// IDs start at 1 because showMenuAsync reports 0 when the menu is dismissed, which then falls to
// the default case.
enum OptionsMenuItem
{
    audioSettings = 1,
    saveState,
    loadState,
    resetState,
    tempo
};
} // namespace

StandaloneWindow::StandaloneWindow (const juce::String& title, juce::Colour background, juce::PropertySet* settings)
    : juce::StandaloneFilterWindow (title, background, settings, false)
{
    // Without settings the play head keeps its default of 120 BPM; a stored value is clamped by
    // setTempo.
    if (settings != nullptr)
        playHead.setTempo (settings->getDoubleValue (tempoKey, StandalonePlayHead::defaultTempo));

    // After the processor's own callback, so that each block's position is its start.
    pluginHolder->deviceManager.addAudioCallback (&playHead);
    attachPlayHead();
}

StandaloneWindow::~StandaloneWindow()
{
    pluginHolder->deviceManager.removeAudioCallback (&playHead);

    if (auto* processor = getAudioProcessor())
        playHead.detachFrom (*processor);
}

void StandaloneWindow::attachPlayHead()
{
    if (auto* processor = getAudioProcessor())
        playHead.attachTo (*processor);
}

void StandaloneWindow::setTempo (double bpm)
{
    playHead.setTempo (bpm);

    // Stores the clamped value read back from the play head, not the one asked for: a request of
    // 500 is saved as 300.
    if (auto* settings = pluginHolder->settings.get())
        settings->setValue (tempoKey, playHead.getTempo());
}

void StandaloneWindow::buttonClicked (juce::Button*)
{
    // The framework's Options menu, with the tempo added.
    juce::PopupMenu menu;
    menu.addItem (audioSettings, TRANS ("Audio/MIDI Settings..."));
    // Two decimals with trailing zeros and then a bare point trimmed: 120 shows as "120", 97.5 as
    // "97.5", 100 as "100".
    menu.addItem (tempo, "Tempo: " + juce::String (playHead.getTempo(), 2).trimCharactersAtEnd ("0").trimCharactersAtEnd (".") + " BPM...");
    menu.addSeparator();
    menu.addItem (saveState, TRANS ("Save current state..."));
    menu.addItem (loadState, TRANS ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetState, TRANS ("Reset to default state"));

    // The menu answers later, when the window may already be gone; the SafePointer is then null
    // and the result is dropped.
    juce::Component::SafePointer<StandaloneWindow> window (this);
    menu.showMenuAsync (juce::PopupMenu::Options(), [window] (int result)
                        {
                            if (window != nullptr)
                                window->handleOptionsMenuResult (result); });
}

void StandaloneWindow::handleOptionsMenuResult (int result)
{
    switch (result)
    {
        case audioSettings: pluginHolder->showAudioSettingsDialog(); break;
        case saveState: pluginHolder->askUserToSaveState(); break;
        case loadState: pluginHolder->askUserToLoadState(); break;
        case resetState:
            // A new processor: it gets the play head too.
            resetToDefaultState();
            attachPlayHead();
            break;
        case tempo: askForTempo(); break;
        default: break;
    }
}

void StandaloneWindow::askForTempo()
{
    auto* dialog = new juce::AlertWindow ("Tempo",
                                          "Beats per minute, " + juce::String ((int) StandalonePlayHead::minTempo) + " to "
                                              + juce::String ((int) StandalonePlayHead::maxTempo) + ". The Standalone plays in 4/4.",
                                          juce::MessageBoxIconType::NoIcon,
                                          this);
    dialog->addTextEditor ("bpm", juce::String (playHead.getTempo(), 2).trimCharactersAtEnd ("0").trimCharactersAtEnd ("."));
    // At most six characters, digits and points only, so a sign cannot be typed.
    dialog->getTextEditor ("bpm")->setInputRestrictions (6, "0123456789.");
    dialog->addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<StandaloneWindow> window (this);
    // The final true makes the modal manager delete the dialog once it is dismissed.
    dialog->enterModalState (true, juce::ModalCallbackFunction::create ([window, dialog] (int button)
                                                                        {
                                                                            const auto text = dialog->getTextEditorContents ("bpm").trim();

                                                                            // Only OK with at least one digit sets the tempo, so
                                                                            // an empty field or a lone "." is not read as 0 and
                                                                            // clamped to 20.
                                                                            if (button == 1 && window != nullptr && text.containsAnyOf ("0123456789"))
                                                                                window->setTempo (text.getDoubleValue()); }),
                             true);
}
