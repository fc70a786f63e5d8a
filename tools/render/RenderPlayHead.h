#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The play head of an offline render: playing from the start at a fixed tempo in 4/4,
    moved on by the renderer before every block. */
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double tempo, double sampleRate);

    void setPosition (juce::int64 samplePosition) noexcept { position = samplePosition; }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    double tempo;
    double sampleRate;
    juce::int64 position = 0;
};
