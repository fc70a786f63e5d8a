#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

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

private:
    double tempo;
};
