#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The play head of an offline render: playing at a fixed tempo in 4/4 from a song
    position (in quarter notes, the start of the song by default) at the first sample,
    moved on by the renderer before every block. */
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double tempo, double sampleRate, double startQuarterNotes = 0.0);

    void setPosition (juce::int64 samplePosition) noexcept { position = samplePosition; }
    juce::Optional<PositionInfo> getPosition() const override;

private:
    double tempo;
    double sampleRate;
    double startQuarterNotes;
    juce::int64 position = 0;
};
