#include "MorvantaAudioProcessorEditor.h"
#include "../plugin/MorvantaAudioProcessor.h"
#include "FontScaling.h"

using namespace juce;

MorvantaAudioProcessorEditor::MorvantaAudioProcessorEditor (MorvantaAudioProcessor& owner)
    : AudioProcessorEditor (owner),
      requests (owner.getEditorLink()),
      standalone (owner.wrapperType == juce::AudioProcessor::wrapperType_Standalone),
      patchPanel (owner, owner.getModulationView()),
      controlsPanel (owner, owner.getPresets()),
      paramDisplay (owner),
      midiPanel (owner.getEditorLink()),
      menuButton (owner, owner.getPresets(), owner.getEditorLink()),
      undoSupport (*this, owner.getEditHistory(), owner.wrapperType == juce::AudioProcessor::wrapperType_Standalone ? EditorUndoSupport::Keys::whenTheWindowHasFocus : EditorUndoSupport::Keys::afterAClick)
{
    look.setColour (PopupMenu::backgroundColourId, Colour (0xff313030));
    look.setColour (PopupMenu::textColourId, Colour (MorvantaLook::accent));
    look.setColour (PopupMenu::highlightedBackgroundColourId, Colour (MorvantaLook::accent));
    look.setColour (PopupMenu::highlightedTextColourId, Colour (0xff313030));
    // The preset box's text editor, while a name is typed, is outlined in the accent
    // colour: the box's own colours do not reach the editor its label makes, which would
    // otherwise take the classic lavender from the look.
    look.setColour (TextEditor::focusedOutlineColourId, Colour (MorvantaLook::accent));
    look.setColour (TooltipWindow::backgroundColourId, Colours::black);
    look.setColour (TooltipWindow::textColourId, Colour (MorvantaLook::accent));
    look.setColour (TooltipWindow::outlineColourId, Colour (MorvantaLook::accent));
    setLookAndFeel (&look);

    addAndMakeVisible (background);

    resizer = std::make_unique<ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizer);

    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    // Held as the single-precision value, as the stored sizes were made with it.
    constrainer.setFixedAspectRatio ((double) aspectRatio);

    // The stored size is used as it is, even outside the limits, as long as it fits on the
    // screen: only the corner is held to the limits.
    setSizeFromProcessor();

    addAndMakeVisible (menuButton);
    addAndMakeVisible (controlsPanel);
    addChildComponent (patchPanel);

    panelSwitcher.button.addListener (this);
    addAndMakeVisible (panelSwitcher);

    addAndMakeVisible (paramDisplay);
    addAndMakeVisible (midiPanel);

    addAndMakeVisible (logo);

    followTooltipOption();

    resized();
    startPolling();
}

MorvantaAudioProcessorEditor::~MorvantaAudioProcessorEditor()
{
    stopPolling();
    tooltips.reset();
    requests.setEditorSize ((float) getWidth(), (float) getHeight());
    panelSwitcher.button.removeListener (this);
    setLookAndFeel (nullptr);
}

void MorvantaAudioProcessorEditor::setSizeFromProcessor()
{
    const Point<int> stored ((int) requests.getEditorWidth(), (int) requests.getEditorHeight());

    // A new editor is not on a screen yet: the host or the Standalone places its window
    // afterwards, and a poll then fits the size to the screen.
    const auto fitted = constrainer.fitToRoom (stored, windowPlacement());
    restoredSizeAwaitsScreen = ! fitted.has_value();
    setSize (fitted.value_or (stored).x, fitted.value_or (stored).y);

    if (fitted.has_value())
        moveWindowOntoScreen();
}

void MorvantaAudioProcessorEditor::fitRestoredSizeToScreen()
{
    const Point<int> size (getWidth(), getHeight());
    const auto fitted = constrainer.fitToRoom (size, windowPlacement());

    if (! fitted.has_value())
        return;

    restoredSizeAwaitsScreen = false;

    if (*fitted != size)
        setSize (fitted->x, fitted->y);

    moveWindowOntoScreen();
}

EditorSizeConstrainer::Window MorvantaAudioProcessorEditor::windowPlacement() const
{
    // The Standalone's window, or the editor as a window of its own, is the plug-in's to
    // place; a host's window is not.
    const bool ownWindow = standalone || getParentComponent() == nullptr;
    return ownWindow ? EditorSizeConstrainer::Window::mayMove : EditorSizeConstrainer::Window::staysWhereItIs;
}

void MorvantaAudioProcessorEditor::moveWindowOntoScreen()
{
    if (windowPlacement() == EditorSizeConstrainer::Window::mayMove)
        if (const auto position = constrainer.windowPositionOnScreen())
            getTopLevelComponent()->setTopLeftPosition (*position);
}

void MorvantaAudioProcessorEditor::followTooltipOption()
{
    const bool show = requests.getShowTooltips();

    if (show && tooltips == nullptr)
        tooltips = std::make_unique<RestingPointerTooltip> (*this, tooltipDelayMs);
    else if (! show)
        tooltips.reset();
}

void MorvantaAudioProcessorEditor::paint (Graphics& g)
{
    g.fillAll (Colour (0xff313030));
}

void MorvantaAudioProcessorEditor::placeRelative (Component& c, float x, float y, float w, float h)
{
    c.setBounds (proportionalBounds (getWidth(), getHeight(), x, y, w, h));
}

void MorvantaAudioProcessorEditor::resized()
{
    placeRelative (background, 0.0f, 0.0f, 1.0f, 1.0f);
    placeRelative (menuButton, 0.9f, 0.005f, 0.09f, 0.025f);
    placeRelative (controlsPanel, 0.01f, 0.04f, 0.98f, 0.85f);
    placeRelative (patchPanel, 0.01f, 0.04f, 0.98f, 0.85f);
    placeRelative (panelSwitcher, 0.9f, 0.935f, 0.08f, 0.03f);
    placeRelative (paramDisplay, 0.4f, 0.92f, 0.2f, 0.06f);
    placeRelative (midiPanel, 0.0f, 0.92f, 0.4f, 0.06f);
    placeRelative (logo, 0.82f, 0.91f, 0.06f, 0.065f);

    if (resizer != nullptr)
        placeRelative (*resizer, 0.97f, 0.96f, 0.03f, 0.04f);

    requests.setEditorSize ((float) getWidth(), (float) getHeight());
}

void MorvantaAudioProcessorEditor::buttonClicked (Button* button)
{
    if (button != &panelSwitcher.button)
        return;

    const bool showPatch = panelSwitcher.button.getToggleState();
    controlsPanel.setVisible (! showPatch);
    patchPanel.setVisible (showPatch);
    panelSwitcher.getLabel().setText (showPatch ? "PATCH" : "CONTROLS", dontSendNotification);
}

void MorvantaAudioProcessorEditor::poll()
{
    // Preset choices, RANDOM and CLEAR wait for the next block; when none is coming they
    // are served here, so the editor never shows a request nobody carries out.
    requests.serveRequestsIfBlocksStopped();
    followTooltipOption();

    if (restoredSizeAwaitsScreen)
        fitRestoredSizeToScreen();

    if (requests.takeEditorSizeRequest())
        setSizeFromProcessor();
}
