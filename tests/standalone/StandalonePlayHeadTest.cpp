// The Standalone's own play head: a tempo the user sets and a running position in 4/4,
// so that synced LFOs move there as under a host. Driven as the Standalone drives it:
// the framework's player runs the processor, then the play head's own callback counts
// the block.

#include "plugin/MorvantaAudioProcessor.h"
#include "plugin/StandalonePlayHead.h"
#include "engine/Lfo.h"
#include <cmath>
#include <gtest/gtest.h>
#include <juce_audio_utils/juce_audio_utils.h>

namespace
{
/** A sound card that is never opened: the player only asks it for its settings. */
class StillDevice : public juce::AudioIODevice
{
public:
    StillDevice (double rate, int block) : juce::AudioIODevice ("still", "test"), sampleRate (rate), blockSize (block) {}

    juce::StringArray getOutputChannelNames() override { return { "1", "2" }; }
    juce::StringArray getInputChannelNames() override { return { "1", "2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { sampleRate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
    int getDefaultBufferSize() override { return blockSize; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 3; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    const double sampleRate;
    const int blockSize;
};

/** The Standalone's audio path: the player with the processor, then the play head. */
struct StandaloneRig
{
    StandaloneRig()
    {
        player.setProcessor (&processor);
        player.audioDeviceAboutToStart (&device);
        playHead.audioDeviceAboutToStart (&device);
    }

    ~StandaloneRig()
    {
        playHead.detachFrom (processor);
        player.audioDeviceStopped();
        player.setProcessor (nullptr);
    }

    void play (int numBlocks)
    {
        juce::AudioBuffer<float> in (2, device.blockSize), out (2, device.blockSize);
        in.clear();

        for (int b = 0; b < numBlocks; ++b)
        {
            const juce::AudioIODeviceCallbackContext context {};
            player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2, device.blockSize, context);
            playHead.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2, device.blockSize, context);
        }
    }

    /** How far LFO 1 moves (in table steps, less than once round) over the blocks. */
    float lfoTravel (int numBlocks)
    {
        const float before = processor.getEngine().getLfo (0).getPhase();
        play (numBlocks);
        const float travel = processor.getEngine().getLfo (0).getPhase() - before;
        return travel < 0.0f ? travel + (float) Lfo::tableSize : travel;
    }

    StillDevice device { 48000.0, 480 };
    MorvantaAudioProcessor processor;
    juce::AudioProcessorPlayer player;
    StandalonePlayHead playHead;
};
} // namespace

TEST (StandalonePlayHead, ReportsItsTempoAndARunningPositionInFourFour)
{
    StandalonePlayHead head;
    head.restart (48000.0);

    struct Step
    {
        int samples;
        double tempoBefore;
        double beats, lastBarStart;
        juce::int64 bars;
    };

    // 120 BPM is two beats a second; a new tempo runs on from the beat reached.
    const Step steps[] = {
        { 0, 120.0, 0.0, 0.0, 0 },
        { 48000, 120.0, 2.0, 0.0, 0 },
        { 72000, 120.0, 5.0, 4.0, 1 },
        { 48000, 60.0, 6.0, 4.0, 1 },
        { 24000, 300.0, 8.5, 8.0, 2 },
    };

    juce::int64 samples = 0;

    for (const auto& step : steps)
    {
        head.setTempo (step.tempoBefore);
        head.advance (step.samples);
        samples += step.samples;
        SCOPED_TRACE (samples);

        const auto position = head.getPosition();
        ASSERT_TRUE (position.hasValue());
        EXPECT_EQ (*position->getBpm(), step.tempoBefore);
        EXPECT_NEAR (*position->getPpqPosition(), step.beats, 1.0e-9);
        EXPECT_NEAR (*position->getPpqPositionOfLastBarStart(), step.lastBarStart, 1.0e-9);
        EXPECT_EQ (*position->getBarCount(), step.bars);
        EXPECT_EQ (*position->getTimeInSamples(), samples);
        EXPECT_NEAR (*position->getTimeInSeconds(), (double) samples / 48000.0, 1.0e-12);
        EXPECT_EQ (position->getTimeSignature()->numerator, 4);
        EXPECT_EQ (position->getTimeSignature()->denominator, 4);
        EXPECT_TRUE (position->getIsPlaying());
    }

    // A restart (the device starting again, at its rate) goes back to the start.
    head.restart (44100.0);
    EXPECT_EQ (*head.getPosition()->getTimeInSamples(), 0);
    EXPECT_EQ (*head.getPosition()->getPpqPosition(), 0.0);
}

TEST (StandalonePlayHead, KeepsItsTempoInsideTwentyToThreeHundred)
{
    struct Case
    {
        double set, kept;
    };

    StandalonePlayHead head;
    EXPECT_EQ (head.getTempo(), 120.0);

    for (const auto& c : { Case { 133.5, 133.5 }, Case { 20.0, 20.0 }, Case { 19.99, 20.0 }, Case { 0.0, 20.0 }, Case { -5.0, 20.0 },
                           Case { 300.0, 300.0 }, Case { 1000.0, 300.0 }, Case { std::nan (""), 300.0 }, Case { HUGE_VAL, 300.0 } })
    {
        head.setTempo (c.set);
        EXPECT_EQ (head.getTempo(), c.kept) << c.set;
    }
}

TEST (StandalonePlayHead, ItsCallbackCountsTheBlockAndAddsSilence)
{
    StandalonePlayHead head;
    StillDevice device (44100.0, 64);
    head.audioDeviceAboutToStart (&device);

    juce::AudioBuffer<float> out (2, 64);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (out.getWritePointer (channel), 0.5f, 64);

    head.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2, 64, {});
    EXPECT_EQ (out.getMagnitude (0, 64), 0.0f);
    EXPECT_EQ (*head.getPosition()->getTimeInSamples(), 64);
}

TEST (StandalonePlayHead, ASyncedLfoMovesUnderItAtItsTempo)
{
    StandaloneRig rig;
    rig.processor.setParameter (ParamIndex::lfoSync (0), 1.0f);

    // The framework's player alone reports no tempo: a synced LFO stands still.
    rig.play (2);
    EXPECT_EQ (rig.lfoTravel (10), 0.0f);

    rig.playHead.attachTo (rig.processor);
    rig.play (1); // the first block reads the new tempo
    const float at120 = rig.lfoTravel (2);
    EXPECT_GT (at120, 0.0f);
    EXPECT_EQ (rig.processor.getPlayHead(), &rig.playHead); // the player left it in place

    rig.playHead.setTempo (240.0);
    rig.play (1);
    const float at240 = rig.lfoTravel (2);
    EXPECT_NEAR (at240 / at120, 2.0f, 0.01f);
}
