#pragma once

#include "../../plugin/PresetAccess.h"
#include "ClickAwayFocusRelease.h"
#include "FolderOpener.h"
#include "../MorvantaLook.h"
#include "PresetSaver.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class EditHistory;

/** The preset bar: a list of the preset folder's presets, whose choice asks the audio
    thread to load it, and the RANDOM, SHOW and SAVE buttons. Typing a name into the
    list names the next save; a dropped ".mvp" file is read at once and loaded as a list choice is. Loads and RANDOM
    are recorded in the undo history. A click anywhere else in the window takes the
    keyboard focus from the list, so that its arrow keys change the preset only while the
    list shows the focus. */
class PresetComponent : public juce::Component,
                        public ProcessorPoller,
                        public juce::FileDragAndDropTarget,
                        public juce::Button::Listener,
                        public juce::ComboBox::Listener,
                        private juce::FocusChangeListener
{
public:
    PresetComponent (PresetAccess& presets, EditHistory& history);
    ~PresetComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void poll() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    juce::ComboBox& getPresetBox() { return presetBox; }
    juce::TextButton& getRandomButton() { return randomButton; }
    juce::TextButton& getSaveButton() { return saveButton; }
    juce::TextButton& getShowButton() { return showButton; }
    FolderOpener& getFolderOpener() { return folderOpener; }
    juce::Label& getHeader() { return header; }
    juce::Label& getRandomLabel() { return randomLabel; }
    juce::Rectangle<int> getSaveArea() const { return saveButton.getBounds(); }
    /** SAVE's dialogs and decisions. */
    PresetSaver& getPresetSaver() { return saver; }

private:
    PresetAccess& presets;
    EditHistory& history;

    /** Redraws the list's outline, two pixels wide while it (its label) has the keyboard
        focus and with it the arrow keys that choose a preset. */
    void globalFocusChanged (juce::Component* focused) override;

    /** Whether the preset list has an item of exactly this name. */
    bool hasItemNamed (const juce::String& name);

    juce::Font headerFont;
    juce::Font labelFont;
    float headerFontHeight = 19.0f;
    float labelFontHeight = 15.0f;
    float referenceHeight = 175.0f;
    bool needsRefill = true;
    juce::Colour mainColour { MorvantaLook::accent };
    juce::Label randomLabel { "random label", "RANDOM" };
    juce::TextButton randomButton { "random button" };
    juce::Label showLabel { "show label", "SHOW" };
    juce::TextButton showButton { "show button" };
    juce::Label saveLabel { "save label", "SAVE" };
    juce::TextButton saveButton { "save button" };
    juce::Label header { "Header", "Presets" };
    juce::ComboBox presetBox { "Preset Box" };
    ClickAwayFocusRelease presetBoxFocusRelease { presetBox };
    bool presetBoxShowedFocus = false;
    FolderOpener folderOpener;
    PresetSaver saver { { [this]
                          { return presets.getProposedSaveFile(); },
                          [this] (const juce::File& file)
                          { return presets.savePresetToFile (file); },
                          [this]
                          { presets.rescanPresets(); } } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetComponent)
};
