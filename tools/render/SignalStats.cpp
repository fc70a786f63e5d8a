/*
 * Accumulates each channel's running peak and sum of squares over chunks passed to add, and
 * reports them in dBFS. Counters persist across calls, so one object covers a whole stream.
 * Non-finite samples are skipped but clear the finite flag for good.
 */
#include "SignalStats.h"
#include <cmath>
#include <cstdio>

void SignalStats::add (const juce::AudioBuffer<float>& chunk, int num)
{
    for (int c = 0; c < 2; ++c)
    {
        const float* x = chunk.getReadPointer (c);
        // Starting from the stored peak keeps the maximum running across chunks.
        float chunkPeak = peak[c];
        double squares = 0.0;

        for (int i = 0; i < num; ++i)
        {
            const float v = x[i];

            if (! std::isfinite (v))
            {
                finite = false;
                continue;
            }

            chunkPeak = std::max (chunkPeak, std::abs (v));
            squares += (double) v * v;
        }

        peak[c] = chunkPeak;
        sumSquares[c] += squares;
    }

    // Counts skipped non-finite samples too, so they still weigh in the RMS denominator.
    count += num;
}

float SignalStats::getPeakDb (int channel) const { return juce::Decibels::gainToDecibels (peak[channel], -200.0f); }

float SignalStats::getRmsDb (int channel) const
{
    // No samples yet gives 0, which the -200 dB floor reports as -200; a full-scale sine gives
    // about -3 dB.
    const double rms = count > 0 ? std::sqrt (sumSquares[channel] / (double) count) : 0.0;
    return juce::Decibels::gainToDecibels ((float) rms, -200.0f);
}

std::string SignalStats::describe() const
{
    char text[160];
    std::snprintf (text, sizeof (text), "L peak %.1f dBFS rms %.1f dBFS, R peak %.1f dBFS rms %.1f dBFS%s", getPeakDb (0), getRmsDb (0), getPeakDb (1), getRmsDb (1), finite ? "" : " (non-finite samples!)");
    return text;
}
