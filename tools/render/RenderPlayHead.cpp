#include "RenderPlayHead.h"

RenderPlayHead::RenderPlayHead (double bpm, double rate) : tempo (bpm), sampleRate (rate) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> RenderPlayHead::getPosition() const
{
    PositionInfo info;
    const double seconds = (double) position / sampleRate;
    const double quarterNotes = seconds * tempo / 60.0;

    info.setBpm (tempo);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (position);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (quarterNotes);
    info.setPpqPositionOfLastBarStart (std::floor (quarterNotes / 4.0) * 4.0);
    info.setBarCount ((juce::int64) std::floor (quarterNotes / 4.0));
    info.setIsPlaying (true);
    return info;
}
