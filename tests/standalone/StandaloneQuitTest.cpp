// The real Standalone program, told to quit by a signal as a desktop session, a terminal or
// Ctrl+C does: it must store its state and settings as its window button does, and find
// them again at its next start. Runs on its own virtual display (see tests/CMakeLists.txt).

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "plugin/MorvantaAudioProcessor.h"

extern char** environ;

namespace
{
using namespace std::chrono_literals;

juce::File home() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }
juce::File standaloneSettings() { return home().getChildFile (".config/Morvanta.settings"); }
juce::File pluginSettings() { return home().getChildFile ("Ostrel_Vane/Morvanta.prefs"); }

std::unique_ptr<juce::PropertiesFile> openStandaloneSettings()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Morvanta";
    options.filenameSuffix = ".settings";
    options.folderName = "~/.config";
    return std::make_unique<juce::PropertiesFile> (options);
}

/** The state the Standalone keeps in its settings file, as XML; null when there is none. */
std::unique_ptr<juce::XmlElement> storedState()
{
    juce::MemoryBlock data;

    if (! data.fromBase64Encoding (openStandaloneSettings()->getValue ("filterState")) || data.isEmpty())
        return nullptr;

    return juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
}

/** Stores a state that names Filter1_Cutoff only (every other parameter at its default),
    as if the user had turned that knob in an earlier run. A state the program writes
    itself names every parameter, so the two are told apart. */
void seedStateWithCutoff (float normalisedCutoff)
{
    MorvantaAudioProcessor processor;
    processor.setParameter (ParamIndex::Filter1_Cutoff, normalisedCutoff);
    juce::MemoryBlock full;
    processor.getStateInformation (full);

    auto xml = juce::AudioProcessor::getXmlFromBinary (full.getData(), (int) full.getSize());
    ASSERT_NE (xml, nullptr);
    const auto cutoff = xml->getStringAttribute ("Filter1_Cutoff");
    xml->removeAllAttributes();
    xml->setAttribute ("Filter1_Cutoff", cutoff);

    juce::MemoryBlock seed;
    juce::AudioProcessor::copyXmlToBinary (*xml, seed);
    auto settings = openStandaloneSettings();
    settings->setValue ("filterState", seed.toBase64Encoding());
    ASSERT_TRUE (settings->save());
}

bool programHasAWindow (pid_t pid)
{
    juce::ChildProcess search;
    return search.start (juce::StringArray { "xdotool", "search", "--onlyvisible", "--pid", juce::String (pid) }, juce::ChildProcess::wantStdOut)
           && search.readAllProcessOutput().trim().isNotEmpty();
}

/** Starts the Standalone, waits for its window, sends the signal and waits for the program
    to end; the result is its wait status, or -1 when it did not start or end in time. */
int runUntilSignalled (int signalNumber)
{
    char* const argv[] = { const_cast<char*> (MORVANTA_STANDALONE_PATH), nullptr };
    pid_t pid = 0;

    if (posix_spawn (&pid, MORVANTA_STANDALONE_PATH, nullptr, nullptr, argv, environ) != 0)
        return -1;

    const auto giveUp = std::chrono::steady_clock::now() + 60s;

    while (! programHasAWindow (pid) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for (200ms);

    std::this_thread::sleep_for (1s); // the window is up; let the message loop settle
    kill (pid, signalNumber);

    int status = 0;

    while (std::chrono::steady_clock::now() < giveUp + 30s)
    {
        if (waitpid (pid, &status, WNOHANG) == pid)
            return status;

        std::this_thread::sleep_for (50ms);
    }

    kill (pid, SIGKILL);
    waitpid (pid, &status, 0);
    return -1;
}

struct QuitCase
{
    int signalNumber;
    const char* name;
};

class StandaloneQuit : public ::testing::TestWithParam<QuitCase>
{
protected:
    void SetUp() override { standaloneSettings().deleteFile(); }

    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_P (StandaloneQuit, StoresStateAndSettingsAndFindsThemAgain)
{
    constexpr float cutoff = 0.25f;
    seedStateWithCutoff (cutoff);

    // Twice: the first run stores the state it started with, the second starts from what the
    // first stored.
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE ("run " + std::to_string (run));
        pluginSettings().deleteFile();
        const int status = runUntilSignalled (GetParam().signalNumber);
        ASSERT_NE (status, -1) << "the Standalone did not start or did not end in time";
        ASSERT_TRUE (WIFEXITED (status)) << "ended by signal " << (WIFSIGNALED (status) ? WTERMSIG (status) : 0);
        EXPECT_EQ (WEXITSTATUS (status), 0);

        const auto state = storedState();
        ASSERT_NE (state, nullptr) << "no state stored";
        EXPECT_TRUE (state->hasAttribute ("Buffer1_Size")) << "not a state the program wrote";

        MorvantaAudioProcessor restored;
        juce::MemoryBlock data;
        juce::AudioProcessor::copyXmlToBinary (*state, data);
        restored.setStateInformation (data.getData(), (int) data.getSize());
        EXPECT_FLOAT_EQ (restored.getParameter (ParamIndex::Filter1_Cutoff), cutoff);

        // The processor's own settings file (editor size, controller bindings) is written
        // when the processor is deleted, that is on a clean shutdown only.
        juce::PropertiesFile::Options options;
        options.applicationName = "Morvanta";
        options.filenameSuffix = ".prefs";
        options.folderName = "Ostrel_Vane";
        ASSERT_TRUE (pluginSettings().existsAsFile());
        EXPECT_TRUE (juce::PropertiesFile (pluginSettings(), options).containsKey ("Filter1_CutoffCC"));
    }
}

INSTANTIATE_TEST_SUITE_P (Signals,
                          StandaloneQuit,
                          ::testing::Values (QuitCase { SIGTERM, "SIGTERM" }, QuitCase { SIGINT, "SIGINT" }, QuitCase { SIGHUP, "SIGHUP" }),
                          [] (const auto& signalCase)
                          { return std::string (signalCase.param.name); });
