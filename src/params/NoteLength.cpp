/*
 * Works out synced note lengths from the tempo, halving each until it fits a limit.
 */
#include "NoteLength.h"
#include <cmath>

std::optional<float> NoteLength::bufferSizeValue (float tempo, int syncedRateIndex, float ratio)
{
    if (! (tempo > 0.0f) || ! std::isfinite (tempo) || ratio == 0.0f)
        return std::nullopt;

    // At 120 BPM the bar is 2000 ms; index 3 with ratio 1 halves once to 1000 ms, returned as 1
    // second.
    const float bar = 60000.0f / tempo * 4.0f;
    const float note = bar * std::pow (2.0f, -(float) (syncedRateIndex - 3) / 2.0f);
    float ms = note * std::abs (ratio);

    while (ms > 1000.0f)
        ms *= 0.5f;

    return ms / 1000.0f;
}

std::optional<double> NoteLength::typedMilliseconds (float tempo, int k, double longest)
{
    if (! (tempo > 0.0f) || ! std::isfinite (tempo) || k < 0 || ! (longest > 0.0))
        return std::nullopt;

    const double bar = 60000.0 / (double) tempo * 4.0;
    double ms = 0.0;

    // At 120 BPM, k = 5 gives 2000 / 2 = 1000 ms and k = 4 its dotted 1500 ms.
    if (k <= 3)
        ms = bar * (double) (8 >> k); // 8, 4, 2, 1 bars
    else
        ms = bar / (double) (1 << ((k - 2) / 2)) * (k % 2 == 0 ? 1.5 : 1.0); // 1/2D, 1/2, 1/4D, ...

    while (ms > longest)
        ms *= 0.5;

    return ms;
}
