#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The channel events of a standard MIDI file, placed at sample positions. */
class MidiSchedule
{
public:
    MidiSchedule() = default;

    /** Reads every track of the file; throws RenderError when it is not a MIDI file. */
    static MidiSchedule load (const juce::File& file, double sampleRate);

    /** Puts the events of samples [start, start + num) into the buffer, at positions
        relative to start. The buffer is cleared first. */
    void fillBlock (juce::MidiBuffer& block, juce::int64 start, int num) const;

    void add (juce::int64 samplePosition, const juce::MidiMessage& message);
    size_t size() const { return events.size(); }

private:
    struct Event
    {
        juce::int64 position;
        juce::MidiMessage message;
    };

    std::vector<Event> events; // in time order; equal times keep the file's order
};
