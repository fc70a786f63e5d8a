#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A play head that reports a fixed tempo, as a host's does: the tempo the processor knows
    after its next block. */
class TempoPlayHead : public juce::AudioPlayHead
{
public:
    explicit TempoPlayHead (double bpm) : tempo (bpm) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (tempo);
        return info;
    }

    /** Runs one block of silence under a play head at bpm, so that the processor knows
        that tempo afterwards; the processor is left without a play head. */
    static void runOneBlockAt (juce::AudioProcessor& processor, double bpm)
    {
        TempoPlayHead playHead (bpm);
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (48000.0, 64);
        juce::AudioBuffer<float> block (2, 64);
        block.clear();
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        processor.setPlayHead (nullptr);
    }

private:
    double tempo;
};
