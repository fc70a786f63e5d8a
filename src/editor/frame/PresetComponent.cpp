/*
 * Keeps the preset list in line with PresetAccess by polling. It refills the items when the list
 * changes and matches the shown text to the current preset name. A list choice, RANDOM and a
 * dropped file are each passed to EditHistory::recordRequest, SHOW opens the preset folder and
 * SAVE starts PresetSaver. The component listens to the desktop's focus changes to redraw the
 * list's outline, and it removes that listener in its destructor.
 */
#include "PresetComponent.h"
#include "../../plugin/EditHistory.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"

using namespace juce;

PresetComponent::PresetComponent (PresetAccess& presetAccess, EditHistory& editHistory)
    : presets (presetAccess), history (editHistory)
{
    setName ("Preset Component");

    // The third value says whether the button latches. RANDOM and SAVE do, and poll() clears them
    // one tick later; SHOW does not.
    const std::tuple<Label*, TextButton*, bool> rows[] = { { &randomLabel, &randomButton, true }, { &showLabel, &showButton, false }, { &saveLabel, &saveButton, true } };

    for (auto [label, button, toggles] : rows)
    {
        addAndMakeVisible (*label);
        label->setFont (Font (15.0f));
        MorvantaLook::setUpCaption (*label, Colour (MorvantaLook::accent));

        addAndMakeVisible (*button);
        button->setButtonText ({});
        button->addListener (this);
        button->setColour (TextButton::buttonColourId, Colour (MorvantaLook::accent));
        button->setColour (TextButton::buttonOnColourId, Colour (MorvantaLook::accentHalf));
        button->setColour (TextButton::textColourOnId, Colour (MorvantaLook::accent));
        button->setColour (TextButton::textColourOffId, Colour (MorvantaLook::accent));
        button->setClickingTogglesState (toggles);
    }

    saveLabel.setColour (Label::textColourId, Colour (0xff00ffff));

    addAndMakeVisible (header);
    header.setFont (Font (18.0f));
    MorvantaLook::setUpCaption (header, Colours::black);
    header.setColour (Label::backgroundColourId, Colour (MorvantaLook::accentHalf));
    header.setColour (Label::outlineColourId, Colour (MorvantaLook::accent));

    addAndMakeVisible (presetBox);
    presetBox.setEditableText (true);
    presetBox.setJustificationType (Justification::centredLeft);
    presetBox.setTextWhenNothingSelected ("Init");
    presetBox.setTextWhenNoChoicesAvailable ("(no choices)");
    presetBox.addListener (this);
    // 15 at 21 pixels, the box's height in the editor at its reference size 1000 x 700.
    MorvantaLook::scaleListText (presetBox, 15.0f, 21.0f);

    // The reference heights are set before setSize, whose resize already rescales both fonts.
    referenceHeight = 175.0f;
    headerFontHeight = 19.0f;
    labelFontHeight = 15.0f;
    setSize (250, 175);

    headerFont = Font (Font::getDefaultSansSerifFontName(), 19.0f, Font::plain);
    labelFont = Font (Font::getDefaultSansSerifFontName(), 15.0f, Font::plain);

    for (auto* label : { &randomLabel, &showLabel, &saveLabel })
        label->setFont (labelFont);

    header.setFont (headerFont);

    presetBox.setColour (ComboBox::textColourId, mainColour);
    presetBox.setColour (ComboBox::outlineColourId, mainColour);
    presetBox.setColour (TextEditor::outlineColourId, mainColour);
    presetBox.setColour (TextEditor::highlightColourId, mainColour);
    presetBox.setColour (TextEditor::focusedOutlineColourId, mainColour);
    presetBox.setColour (TextEditor::shadowColourId, mainColour);
    presetBox.setColour (TextEditor::highlightedTextColourId, Colours::black);

    // This forces the first poll to fill the list even if no change is reported.
    needsRefill = true;
    startPolling();
    Desktop::getInstance().addFocusChangeListener (this);
}

PresetComponent::~PresetComponent()
{
    Desktop::getInstance().removeFocusChangeListener (this);
    stopPolling();
}

void PresetComponent::globalFocusChanged (Component*)
{
    // hasKeyboardFocus (true) also counts the box's own children, such as its text label. The box
    // is repainted only when that state flips.
    if (const bool focused = presetBox.hasKeyboardFocus (true); focused != presetBoxShowedFocus)
    {
        presetBoxShowedFocus = focused;
        presetBox.repaint();
    }
}

void PresetComponent::paint (Graphics& g)
{
    g.fillAll (Colours::black);
    g.setColour (Colour (MorvantaLook::accent));
    MorvantaLook::drawFrame (g, getLocalBounds(), 1);
}

void PresetComponent::resized()
{
    const auto h = (float) getHeight();

    auto place = [this] (Component& c, float x, float y, float cw, float ch)
    { c.setBounds (proportionalBounds (getWidth(), getHeight(), x, y, cw, ch)); };

    place (header, 0.0f, 0.0f, 1.0f, 0.1486f);
    place (presetBox, 0.1f, 0.2f, 0.8f, 0.1429f);
    // Each caption shares its button's rectangle; the button, added later, lies in front.
    place (saveLabel, 0.2f, 0.4f, 0.6f, 0.1486f);
    place (saveButton, 0.2f, 0.4f, 0.6f, 0.1486f);
    place (showLabel, 0.2f, 0.6f, 0.6f, 0.1486f);
    place (showButton, 0.2f, 0.6f, 0.6f, 0.1486f);
    place (randomLabel, 0.2f, 0.8f, 0.6f, 0.1486f);
    place (randomButton, 0.2f, 0.8f, 0.6f, 0.1486f);

    // Both fonts scale from the same reference height.
    auto headerReferenceHeight = referenceHeight;
    // The header call gets a copy of the reference height, so the label call receives
    // referenceHeight exactly as stored.
    rescaleFont (headerFont, headerFontHeight, headerReferenceHeight, h);
    rescaleFont (labelFont, labelFontHeight, referenceHeight, h);

    for (auto* label : { &randomLabel, &showLabel, &saveLabel })
        label->setFont (labelFont);

    header.setFont (headerFont);
}

void PresetComponent::poll()
{
    const bool listChanged = presets.takePresetListChange();

    if (listChanged || needsRefill)
    {
        // Clearing and refilling send no notification, so a refill never reaches comboBoxChanged
        // and never asks for a load.
        presetBox.clear (dontSendNotification);
        const auto names = presets.getPresetNames();

        for (int i = 0; i < names.size(); ++i)
            presetBox.addItem (names[i], i + 1);

        needsRefill = false;
    }

    // Selects the item of that name if there is one. A name with no item that the box
    // already shows is left alone: the box would repaint itself on every poll.
    const auto name = presets.getCurrentPresetName();

    // If the name is an item, it is selected. If it is not, setText is still called when the text
    // differs or an item is still selected. For example, "Init" with no item is skipped once the
    // box shows "Init" with id 0.
    if (hasItemNamed (name) || presetBox.getText() != name || (int) presetBox.getSelectedIdAsValue().getValue() != 0)
        presetBox.setText (name, dontSendNotification);

    // RANDOM and SAVE light up for one tick when clicked.
    for (auto* button : { &randomButton, &saveButton })
        if (button->getToggleState())
            button->setToggleState (false, dontSendNotification);
}

bool PresetComponent::hasItemNamed (const String& name)
{
    // The same search as ComboBox::setText.
    for (PopupMenu::MenuItemIterator iterator (*presetBox.getRootMenu(), true); iterator.next();)
    {
        const auto& item = iterator.getItem();

        // Items with id 0 are skipped, and the iterator also walks submenus.
        if (item.itemID != 0 && item.text == name)
            return true;
    }

    return false;
}

void PresetComponent::buttonClicked (Button* button)
{
    if (button == &randomButton)
    {
        // The randomise request is passed to the edit history to run and record.
        history.recordRequest ([this]
                               { return presets.requestRandomise(); });
    }
    else if (button == &showButton)
        folderOpener.open (presets.getPresetFolder());
    else if (button == &saveButton)
        saver.start();
}

void PresetComponent::comboBoxChanged (ComboBox* box)
{
    if (box != &presetBox)
        return;

    // A typed name has no item: its id is 0, so the request names index -1 and loads
    // nothing, and the name waits for the next save.
    history.recordRequest ([this]
                           { return presets.requestPresetLoad (presetBox.getSelectedId() - 1); });
    // Even a typed name becomes the current name, and poll() then leaves it alone because it has
    // no item and is already shown.
    presets.setCurrentPresetName (presetBox.getText());
}

bool PresetComponent::isInterestedInFileDrag (const StringArray&)
{
    // Any drag is accepted, so that the drop arrives; filesDropped does the filtering.
    return true;
}

void PresetComponent::filesDropped (const StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Only the first dropped file is used, and its extension must match ".mvp" exactly, with the
    // same case.
    const File file (files[0]);

    if (file.getFileExtension() == ".mvp")
        history.recordRequest ([this, file]
                               { return presets.loadPresetFile (file); });
}
