/*
 * Runs the Standalone program. The constructor points the application properties where JUCE's own
 * standalone keeps them, initialise opens the window and starts the signal watcher, and shutdown
 * tears these down in order. A quit request from the system first stores the plug-in state. It
 * then closes any open dialog and asks again 100 ms later, and quits only once no dialog is left.
 */
#include "StandaloneApp.h"

StandaloneApp::StandaloneApp()
{
    // Where JUCE's own standalone application keeps the audio set-up and the state.
    juce::PropertiesFile::Options options;
    options.applicationName = getApplicationName();
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.folderName = "~/.config";
    appProperties.setStorageParameters (options);
}

const juce::String StandaloneApp::getApplicationName() { return JucePlugin_Name; }
const juce::String StandaloneApp::getApplicationVersion() { return JucePlugin_VersionString; }
bool StandaloneApp::moreThanOneInstanceAllowed() { return true; }
void StandaloneApp::anotherInstanceStarted (const juce::String&) {}

void StandaloneApp::initialise (const juce::String&)
{
    const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    mainWindow = std::make_unique<StandaloneWindow> (getApplicationName(), background, appProperties.getUserSettings());
    mainWindow->setVisible (true);

    quitSignals = std::make_unique<QuitSignalWatcher> ([this]
                                                       { systemRequestedQuit(); });
}

void StandaloneApp::shutdown()
{
    // Watcher first, then the window and its processor, then the properties file, so anything the
    // window writes into its settings while it goes is in the saved file.
    quitSignals = nullptr;
    mainWindow = nullptr; // deletes the processor, which writes its settings file
    appProperties.saveIfNeeded();
}

void StandaloneApp::systemRequestedQuit()
{
    // The window can be absent if a quit arrives before initialise has made it or after shutdown
    // has cleared it.
    if (mainWindow != nullptr)
        mainWindow->pluginHolder->savePluginState();

    // A dialog still open is closed first; the request comes back once it has gone.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, []
                                     {
                                         // The application is looked up again when the timer fires
                                         // rather than captured, and nothing is called if there is
                                         // none.
                                         if (auto* app = juce::JUCEApplicationBase::getInstance())
                                             app->systemRequestedQuit(); });
        return;
    }

    quit();
}

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() { return new StandaloneApp(); }
