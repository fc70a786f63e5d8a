#pragma once

#include <optional>

/** The Buffer Size tempo menu's arithmetic: the length of a synced note at the host
    tempo, times the Buffer's playback ratio, halved until it fits in a second. */
namespace NoteLength
{
/** The Buffer Size value (seconds, the size's normalised value) for the note of this
    synced-rate index (3 is a bar; each step down the list halves the length every two
    steps), or nothing when no length follows: a tempo that is not a positive number
    (the bar would be endless) or a ratio of 0. */
std::optional<float> bufferSizeValue (float tempo, int syncedRateIndex, float ratio);

/** A note length typed for a Buffer size, in milliseconds: the note of this synced-rate
    index (its value text, "1 bar", "1/8", "1/4D") at the tempo, a dotted note one and a
    half times the plain one, halved until it is no longer than longest, as the tempo menu
    does. Nothing when the tempo is not a positive number. */
std::optional<double> typedMilliseconds (float tempo, int syncedRateIndex, double longest);
} // namespace NoteLength
