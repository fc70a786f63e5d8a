#pragma once

#include "QuitSignalWatcher.h"
#include "StandaloneWindow.h"
#include <memory>

/** The Standalone program: JUCE's plug-in window and settings, as JUCE's own standalone
    application sets them up, with a tempo of its own (StandaloneWindow), and a clean quit when the system asks for one by a signal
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
    std::unique_ptr<StandaloneWindow> mainWindow;
    std::unique_ptr<QuitSignalWatcher> quitSignals;
};
