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
} // namespace NoteLength
