#pragma once

#include "PluginLoader.h"
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

/** What every host test starts from, for the format it is given: the framework running as
    a host's, a format manager, our plug-in described in it and, unless the test loads its
    instances itself, one instance loaded. A set-up that fails ends the test before its
    body; a fixture that adds set-up of its own calls SetUp first and stops if
    HasFatalFailure(). */
class LoadedPlugin : public ::testing::TestWithParam<FormatCase>
{
protected:
    /** blockSize: the largest block the instance loaded in SetUp is told of, at 44.1 kHz;
        loadsInstance: false for tests that only describe the plug-in and call load. */
    explicit LoadedPlugin (int blockSize = 512, bool loadsInstance = true);

    void SetUp() override;
    void TearDown() override;

    /** Another instance of the plug-in described; null, with a failure, when it cannot load. */
    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 44100.0, int blockSize = 512);

    /** The instance's parameter of that name (ours or the host's own), or null. */
    juce::AudioProcessorParameter* parameterNamed (const juce::String& name) const;

    /** Prepares the plug-in, runs one 512-sample block of silence and releases it: an LV2
        host passes parameter changes to the plug-in, and the plug-in reports its own
        changes back, during a block. */
    static void runOneBlock (juce::AudioPluginInstance& plugin);

    juce::ScopedJuceInitialiser_GUI framework;
    juce::AudioPluginFormatManager manager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;

private:
    const int blockSize;
    const bool loadsInstance;
};
