#include "NoteLength.h"
#include <cmath>

std::optional<float> NoteLength::bufferSizeValue (float tempo, int syncedRateIndex, float ratio)
{
    if (! (tempo > 0.0f) || ! std::isfinite (tempo) || ratio == 0.0f)
        return std::nullopt;

    const float bar = 60000.0f / tempo * 4.0f;
    const float note = bar * std::pow (2.0f, -(float) (syncedRateIndex - 3) / 2.0f);
    float ms = note * std::abs (ratio);

    while (ms > 1000.0f)
        ms *= 0.5f;

    return ms / 1000.0f;
}
