#include "SignalStats.h"
#include <cmath>
#include <cstdio>

SignalStats SignalStats::measure (const StereoAudio& audio)
{
    SignalStats stats;
    const int n = audio.getNumSamples();

    for (int c = 0; c < 2; ++c)
    {
        const float* x = audio.samples.getReadPointer (c);
        double sumSquares = 0.0;
        float peak = 0.0f;

        for (int i = 0; i < n; ++i)
        {
            if (! std::isfinite (x[i]))
            {
                stats.finite = false;
                continue;
            }

            peak = std::max (peak, std::abs (x[i]));
            sumSquares += (double) x[i] * x[i];
        }

        const double rms = n > 0 ? std::sqrt (sumSquares / n) : 0.0;
        stats.peakDb[c] = juce::Decibels::gainToDecibels (peak, -200.0f);
        stats.rmsDb[c] = juce::Decibels::gainToDecibels ((float) rms, -200.0f);
    }

    return stats;
}

std::string SignalStats::describe() const
{
    char text[160];
    std::snprintf (text, sizeof (text), "L peak %.1f dBFS rms %.1f dBFS, R peak %.1f dBFS rms %.1f dBFS%s", peakDb[0], rmsDb[0], peakDb[1], rmsDb[1], finite ? "" : " (non-finite samples!)");
    return text;
}
