#pragma once

#include "StandalonePlayHead.h"
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

/** The Standalone's window: the framework's plug-in window, whose Options menu also sets
    the tempo the Standalone plays at (kept in its settings under "Tempo"), with the
    Standalone's own play head on the processor for as long as the window lives. */
class StandaloneWindow : public juce::StandaloneFilterWindow
{
public:
    StandaloneWindow (const juce::String& title, juce::Colour background, juce::PropertySet* settings);
    ~StandaloneWindow() override;

    StandalonePlayHead& getPlayHead() noexcept { return playHead; }

    /** Sets and stores the tempo (limited to the play head's range). */
    void setTempo (double bpm);

    static constexpr const char* tempoKey = "Tempo";

private:
    void buttonClicked (juce::Button*) override;
    void handleOptionsMenuResult (int result);
    void askForTempo();
    void attachPlayHead();

    StandalonePlayHead playHead;
};
