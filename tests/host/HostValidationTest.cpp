// What a strict host does to a plug-in, for every format: repeated loading, every common
// sample rate and block size, automation from another thread, state round trips, the
// editor opened and closed while audio runs, and no allocation while processing.

#include <random>
#include <thread>

#include "AllocationCounter.h"
#include "LoadedPlugin.h"
#include "XErrors.h"

namespace
{
/** Each test loads its own instances. */
class HostValidation : public LoadedPlugin
{
protected:
    HostValidation() : LoadedPlugin (512, false) {}

    /** Runs blocks of a test signal (silence when amplitude is 0); false on a non-finite sample. */
    static bool process (juce::AudioPluginInstance& instance, int blockSize, int numBlocks, float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int b = 0; b < numBlocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (c, i, amplitude * std::sin (0.01f * (float) (b * blockSize + i)));

            instance.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        return false;
        }

        return true;
    }

    static void prepare (juce::AudioPluginInstance& instance, double sampleRate, int blockSize)
    {
        instance.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        instance.prepareToPlay (sampleRate, blockSize);
    }
};
} // namespace

TEST_P (HostValidation, OpensAndClosesTenTimes)
{
    for (int i = 0; i < 10; ++i)
    {
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        prepare (*instance, 44100.0, 256);
        EXPECT_TRUE (process (*instance, 256, 2));
        instance->releaseResources();
    }
}

TEST_P (HostValidation, ProcessesEveryRateAndBlockSize)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        for (int block : { 1, 16, 64, 512, 4096 })
        {
            prepare (*instance, rate, block);
            EXPECT_TRUE (process (*instance, block, block == 1 ? 256 : 4)) << rate << " Hz, " << block;
            EXPECT_TRUE (process (*instance, block, 2, 0.0f)) << "silence at " << rate << " Hz, " << block;
            instance->releaseResources();
        }
}

TEST_P (HostValidation, TakesABlockLargerThanAnnounced)
{
    // VST3 makes the announced maximum binding (the format's wrapper sizes its scratch
    // buffers by it), so only the other formats are held to this.
    if (juce::String (GetParam().formatName) == "VST3")
        GTEST_SKIP();

    auto instance = load();
    ASSERT_NE (instance, nullptr);
    prepare (*instance, 48000.0, 64);
    EXPECT_TRUE (process (*instance, 1024, 2));
}

TEST_P (HostValidation, FollowsAutomationFromAnotherThread)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    prepare (*instance, 44100.0, 128);

    std::atomic<bool> stop { false };
    auto& params = instance->getParameters();
    const int numOurs = juce::jmin (params.size(), 132);

    std::thread automation ([&]
                            {
        std::mt19937 rng (5);
        while (! stop.load())
            params[(int) (rng() % (unsigned) numOurs)]->setValue ((float) (rng() % 1001) / 1000.0f); });

    const bool finite = process (*instance, 128, 400);
    stop = true;
    automation.join();
    EXPECT_TRUE (finite);
}

TEST_P (HostValidation, StateSurvivesRandomisation)
{
    // JUCE's LV2 host keeps its own copy of the control ports, which a restored state
    // does not update; its state is checked through the in-process tests instead.
    if (juce::String (GetParam().formatName) == "LV2")
        GTEST_SKIP();

    auto instance = load();
    ASSERT_NE (instance, nullptr);

    auto& params = instance->getParameters();
    std::mt19937 rng (9);

    for (auto* p : params)
        if (p->getName (100) != "Bypass")
            p->setValue ((float) (rng() % 1001) / 1000.0f);

    std::vector<float> saved;
    for (auto* p : params)
        saved.push_back (p->getValue());

    juce::MemoryBlock state;
    instance->getStateInformation (state);

    for (auto* p : params)
        p->setValue ((float) (rng() % 1001) / 1000.0f);

    instance->setStateInformation (state.getData(), (int) state.getSize());

    // An LV2 host learns restored values through the plug-in's ports, during processing.
    prepare (*instance, 44100.0, 64);
    process (*instance, 64, 2);

    for (int i = 0; i < juce::jmin (params.size(), 132); ++i)
        EXPECT_NEAR (params[i]->getValue(), saved[(size_t) i], 1.0e-6f) << params[i]->getName (100);
}

TEST_P (HostValidation, EditorOpensAndClosesWhileAudioRuns)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    prepare (*instance, 44100.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    std::thread audio ([&]
                       {
        while (! stop.load())
            if (! process (*instance, 256, 1))
                finite = false; });

    for (int i = 0; i < 5; ++i)
    {
        keepXErrorsNonFatal();
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        keepXErrorsNonFatal();
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        keepXErrorsNonFatal();
        editor->setVisible (true);
        keepXErrorsNonFatal();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        editor->setVisible (false);

        // JUCE's LV2 host embeds the plug-in's window, and a resize of that window posts a
        // message holding a raw pointer to the embedding component. Taking the editor off
        // the desktop and letting those messages run before it is deleted keeps the host
        // from running one on a deleted component.
        editor->removeFromDesktop();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    stop = true;
    audio.join();
    EXPECT_TRUE (finite.load());
}

TEST_P (HostValidation, ProcessingAllocatesNothing)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    prepare (*instance, 44100.0, 512);
    ASSERT_TRUE (process (*instance, 512, 4)); // warm up

    const auto before = AllocationCounter::count();
    const bool finite = process (*instance, 512, 50);
    const auto made = AllocationCounter::count() - before;

    EXPECT_TRUE (finite);

    // JUCE 7.0.5's VST3 wrapper builds a one-entry pointer vector per block around our
    // processBlock (outside our code, which the in-process tests hold to zero).
    if (juce::String (GetParam().formatName) == "VST3")
        EXPECT_LE (made, 50u);
    else
        EXPECT_EQ (made, 0u);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostValidation, ::testing::ValuesIn (builtFormats), formatCaseName);
