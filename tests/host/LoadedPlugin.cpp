/*
 * Sets up the fixture for one format: SetUp finds the built plug-in's description and, unless the
 * fixture loads its own instances, creates one at 44.1 kHz with the fixture's block size, which
 * TearDown frees. load makes further instances from the same description, so it can only be called
 * after SetUp has filled that description in. parameterNamed searches the loaded instance, and
 * runOneBlock runs any instance for one block.
 */
#include "LoadedPlugin.h"

LoadedPlugin::LoadedPlugin (int maximumBlockSize, bool loadsOne)
    : blockSize (maximumBlockSize), loadsInstance (loadsOne)
{
}

void LoadedPlugin::SetUp()
{
    juce::String error;
    const auto found = describeBuiltPlugin (manager, GetParam(), error);
    ASSERT_TRUE (found.has_value()) << error;
    description = *found;

    if (loadsInstance)
    {
        instance = load (44100.0, blockSize);
        ASSERT_NE (instance, nullptr);
    }
}

void LoadedPlugin::TearDown()
{
    instance.reset();
}

std::unique_ptr<juce::AudioPluginInstance> LoadedPlugin::load (double sampleRate, int maximumBlockSize)
{
    juce::String error;
    auto loaded = manager.createPluginInstance (description, sampleRate, maximumBlockSize, error);
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns
    // a value; the caller gets null and must check it.
    EXPECT_NE (loaded, nullptr) << error;
    return loaded;
}

juce::AudioProcessorParameter* LoadedPlugin::parameterNamed (const juce::String& name) const
{
    // Names are fetched cut to at most 100 characters, and the first parameter whose name matches
    // is returned.
    for (auto* p : instance->getParameters())
        if (p->getName (100) == name)
            return p;

    return nullptr;
}

void LoadedPlugin::runOneBlock (juce::AudioPluginInstance& plugin)
{
    plugin.setPlayConfigDetails (2, 2, 44100.0, 512);
    plugin.prepareToPlay (44100.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    plugin.releaseResources();
}
