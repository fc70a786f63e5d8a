#include "StandalonePlayHead.h"
#include <cmath>

void StandalonePlayHead::setTempo (double bpm) noexcept
{
    if (std::isnan (bpm))
        return;

    tempo.store (juce::jlimit (minTempo, maxTempo, bpm), std::memory_order_relaxed);
}

void StandalonePlayHead::attachTo (juce::AudioProcessor& processor)
{
    // The framework's player sets a play head of its own for each block when the processor
    // has none, and clears it after the block, under this lock.
    const juce::ScopedLock lock (processor.getCallbackLock());
    processor.setPlayHead (this);
}

void StandalonePlayHead::detachFrom (juce::AudioProcessor& processor)
{
    const juce::ScopedLock lock (processor.getCallbackLock());

    if (processor.getPlayHead() == this)
        processor.setPlayHead (nullptr);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> StandalonePlayHead::getPosition() const
{
    const double rate = sampleRate.load (std::memory_order_relaxed);
    const auto samples = samplesPlayed.load (std::memory_order_relaxed);
    const double beats = beatsPlayed.load (std::memory_order_relaxed);
    const auto bars = std::floor (beats / beatsPerBar);

    PositionInfo info;
    info.setBpm (getTempo());
    info.setTimeSignature (TimeSignature { beatsPerBar, 4 });
    info.setTimeInSamples (samples);
    info.setTimeInSeconds (rate > 0.0 ? (double) samples / rate : 0.0);
    info.setPpqPosition (beats);
    info.setPpqPositionOfLastBarStart (bars * beatsPerBar);
    info.setBarCount ((juce::int64) bars);
    info.setIsPlaying (true);
    return info;
}

void StandalonePlayHead::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    restart (device != nullptr ? device->getCurrentSampleRate() : 44100.0);
}

void StandalonePlayHead::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputChannelData, int numOutputChannels, int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    // The device manager adds what a further callback writes to the processor's output.
    for (int channel = 0; channel < numOutputChannels; ++channel)
        if (outputChannelData[channel] != nullptr)
            juce::FloatVectorOperations::clear (outputChannelData[channel], numSamples);

    advance (numSamples);
}

void StandalonePlayHead::advance (int numSamples) noexcept
{
    const double rate = sampleRate.load (std::memory_order_relaxed);

    if (numSamples <= 0 || rate <= 0.0)
        return;

    // Beats add up block by block, so that a new tempo takes over from where the beat is.
    const double beats = beatsPlayed.load (std::memory_order_relaxed) + numSamples / rate * getTempo() / 60.0;
    beatsPlayed.store (beats, std::memory_order_relaxed);
    samplesPlayed.fetch_add (numSamples, std::memory_order_relaxed);
}

void StandalonePlayHead::restart (double newSampleRate) noexcept
{
    sampleRate.store (newSampleRate > 0.0 ? newSampleRate : 44100.0, std::memory_order_relaxed);
    samplesPlayed.store (0, std::memory_order_relaxed);
    beatsPlayed.store (0.0, std::memory_order_relaxed);
}
