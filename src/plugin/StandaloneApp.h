#pragma once

#include "QuitSignalWatcher.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>
#include <memory>

/** The Standalone program: JUCE's plug-in window and settings, as JUCE's own standalone
    application sets them up, and a clean quit when the system asks for one by a signal
    (SIGTERM, SIGINT, SIGHUP): the state is stored as the window button stores it, then
    the program shuts down normally, so the processor writes its settings file too. */
class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp();

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void anotherInstanceStarted (const juce::String&) override;

    void initialise (const juce::String&) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<QuitSignalWatcher> quitSignals;
};
