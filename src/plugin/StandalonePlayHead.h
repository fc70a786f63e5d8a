#pragma once

#include <atomic>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

/** The Standalone's transport: always playing, in 4/4, at a tempo the user sets (20 to
    300 BPM, 120 at first). A host reports its tempo and position through its play head;
    the Standalone has no host, and the framework's own play head reports a position
    without a tempo, which stops every synced LFO. This play head takes its place.

    It counts the samples played as an audio callback of its own, registered after the
    one that runs the processor, so that a block's position is where the block starts; it
    writes silence, which the device manager adds to the processor's output.
    Every value is an atomic: the audio thread reads the position while the message
    thread sets the tempo. */
class StandalonePlayHead : public juce::AudioPlayHead,
                           public juce::AudioIODeviceCallback
{
public:
    static constexpr double minTempo = 20.0;
    static constexpr double maxTempo = 300.0;
    static constexpr double defaultTempo = 120.0;
    static constexpr int beatsPerBar = 4;

    /** Limited to minTempo to maxTempo; a value that is not a number leaves the tempo as it
        was. The position in beats runs on from where it is. */
    void setTempo (double bpm) noexcept;
    double getTempo() const noexcept { return tempo.load (std::memory_order_relaxed); }

    /** Makes this the processor's play head, between two of its blocks. */
    void attachTo (juce::AudioProcessor& processor);
    /** Gives the processor back its own play head (none), if it still has this one. */
    void detachFrom (juce::AudioProcessor& processor);

    juce::Optional<PositionInfo> getPosition() const override;

    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override {}
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                           int numInputChannels,
                                           float* const* outputChannelData,
                                           int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;

    /** Moves the position on by one block (what the audio callback does). */
    void advance (int numSamples) noexcept;
    /** Back to the start, at this sample rate. */
    void restart (double sampleRate) noexcept;

private:
    std::atomic<double> tempo { defaultTempo };
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<juce::int64> samplesPlayed { 0 };
    std::atomic<double> beatsPlayed { 0.0 };
};
