#pragma once

#include "../plugin/EditorRequests.h"
#include "frame/BackgroundComponent.h"
#include "controls/ControlsPanel.h"
#include "DisplayRefreshWatcher.h"
#include "EditorSizeConstrainer.h"
#include "EditorUndoSupport.h"
#include "frame/MenuButtonComponent.h"
#include "frame/MidiComponent.h"
#include "MorvantaLook.h"
#include "frame/OstrelLogo.h"
#include "frame/PanelSwitcher.h"
#include "patch/PatchPanel.h"
#include "ProcessorPoller.h"
#include "RestingPointerTooltip.h"
#include "frame/ParamDisplayComponent.h"
#include <juce_audio_processors/juce_audio_processors.h>

class MorvantaAudioProcessor;

/** The plug-in's window: the controls and patch views in the middle, the menu at the
    top, the MIDI strip, read-out, logo and view switch at the bottom, and a resize
    corner. Every child sits at fixed fractions of the window, so the whole editor
    scales; its size is stored in the processor on every layout. Its 50 ms poll carries
    out resize requests, fits a restored size to the screen once the editor is on one,
    serves the processor's pending requests while no audio runs, and follows the
    "Show Tooltips" option. */
class MorvantaAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::DragAndDropContainer,
                                     public juce::Button::Listener,
                                     public ProcessorPoller
{
public:
    static constexpr int minWidth = 750, maxWidth = 2000, minHeight = 525, maxHeight = 1400;
    static constexpr float aspectRatio = 1.4286f;
    /** How long the pointer rests on a control before its tooltip shows. */
    static constexpr int tooltipDelayMs = 700;

    explicit MorvantaAudioProcessorEditor (MorvantaAudioProcessor& owner);
    ~MorvantaAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void poll() override;

    BackgroundComponent& getBackground() { return background; }
    PatchPanel& getPatchPanel() { return patchPanel; }
    ControlsPanel& getControlsPanel() { return controlsPanel; }
    PanelSwitcher& getPanelSwitcher() { return panelSwitcher; }
    ParamDisplayComponent& getParamDisplay() { return paramDisplay; }
    MidiComponent& getMidiPanel() { return midiPanel; }
    OstrelLogo& getLogo() { return logo; }
    MenuButtonComponent& getMenuButton() { return menuButton; }
    juce::Component& getResizer() { return *resizer; }
    EditorSizeConstrainer& getConstrainer() { return constrainer; }
    /** The tooltips of the controls, while they are on. */
    RestingPointerTooltip* getTooltips() { return tooltips.get(); }

private:
    /** Places a child at fractions of the editor's size, each rounded to the nearest pixel. */
    void placeRelative (juce::Component&, float x, float y, float w, float h);
    void setSizeFromProcessor();
    /** Shrinks a restored size that would not fit on the editor's screen, once the editor
        is on one; until then it waits. */
    void fitRestoredSizeToScreen();
    EditorSizeConstrainer::Window windowPlacement() const;
    /** Moves a window of the plug-in's own back within the screen's usable area. */
    void moveWindowOntoScreen();
    void followTooltipOption();

    EditorRequests& requests;
    /** The window belongs to the Standalone, or to the host. */
    const bool standalone;
    MorvantaLook look;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    EditorSizeConstrainer constrainer { *this };
    bool restoredSizeAwaitsScreen = false;
    BackgroundComponent background;
    PatchPanel patchPanel;
    ControlsPanel controlsPanel;
    PanelSwitcher panelSwitcher;
    ParamDisplayComponent paramDisplay;
    MidiComponent midiPanel;
    OstrelLogo logo;
    MenuButtonComponent menuButton;
    EditorUndoSupport undoSupport;
    std::unique_ptr<RestingPointerTooltip> tooltips;
    DisplayRefreshWatcher refreshWatcher { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvantaAudioProcessorEditor)
};
