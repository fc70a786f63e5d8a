/*
 * Reports a fixed-tempo 4/4 position, computed on each call from the sample count last given to
 * setPosition and offset by the start position in quarter notes.
 */
#include "RenderPlayHead.h"

RenderPlayHead::RenderPlayHead (double bpm, double rate, double start) : tempo (bpm), sampleRate (rate), startQuarterNotes (start) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> RenderPlayHead::getPosition() const
{
    PositionInfo info;
    // The song's time before the first sample, then the samples played.
    const double startSeconds = startQuarterNotes * 60.0 / tempo;
    const double seconds = (double) position / sampleRate;
    const double quarterNotes = startQuarterNotes + seconds * tempo / 60.0;

    info.setBpm (tempo);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (position + (juce::int64) std::llround (startSeconds * sampleRate));
    info.setTimeInSeconds (startSeconds + seconds);
    info.setPpqPosition (quarterNotes);
    // floor keeps negative positions right: -1 quarter note gives a bar start of -4 and a bar
    // count of -1.
    info.setPpqPositionOfLastBarStart (std::floor (quarterNotes / 4.0) * 4.0);
    info.setBarCount ((juce::int64) std::floor (quarterNotes / 4.0));
    info.setIsPlaying (true);
    return info;
}
