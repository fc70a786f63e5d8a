/*
 * Holds MIDI channel events sorted by sample position. load converts every track's timestamps to
 * seconds, drops meta and system-exclusive events, and passes each remaining event to add, which
 * keeps the order. fillBlock then binary-searches the events that fall within one block.
 */
#include "MidiSchedule.h"
#include "RenderError.h"
#include <algorithm>

MidiSchedule MidiSchedule::load (const juce::File& file, double sampleRate)
{
    const auto name = "MIDI file '" + file.getFullPathName().toStdString() + "'";

    if (! file.existsAsFile())
        throw RenderError (name + " does not exist");

    juce::FileInputStream stream (file);
    juce::MidiFile midiFile;

    if (! stream.openedOk() || ! midiFile.readFrom (stream, true))
        throw RenderError (name + " cannot be read as a standard MIDI file");

    midiFile.convertTimestampTicksToSeconds();

    MidiSchedule schedule;

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
        for (const auto* holder : *midiFile.getTrack (t))
            if (! holder->message.isMetaEvent() && ! holder->message.isSysEx())
                schedule.add ((juce::int64) std::llround (holder->message.getTimeStamp() * sampleRate), holder->message);

    return schedule;
}

void MidiSchedule::add (juce::int64 samplePosition, const juce::MidiMessage& message)
{
    // Negative positions are moved to 0.
    const Event event { std::max<juce::int64> (0, samplePosition), message };
    // upper_bound places the event after any with an equal position, so equal times keep insertion
    // order, with earlier tracks first.
    const auto at = std::upper_bound (events.begin(), events.end(), event.position, [] (juce::int64 p, const Event& e)
                                      { return p < e.position; });
    events.insert (at, event);
}

void MidiSchedule::fillBlock (juce::MidiBuffer& block, juce::int64 start, int num) const
{
    block.clear();

    // The first event at or after start. Together with the loop's end test, this takes the
    // half-open range [start, start + num).
    auto it = std::lower_bound (events.begin(), events.end(), start, [] (const Event& e, juce::int64 p)
                                { return e.position < p; });

    for (; it != events.end() && it->position < start + num; ++it)
        block.addEvent (it->message, (int) (it->position - start));
}
