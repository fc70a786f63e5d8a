#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <string>

/** Peak and RMS of each channel, gathered a chunk at a time. */
class SignalStats
{
public:
    void add (const juce::AudioBuffer<float>& chunk, int num);

    float getPeakDb (int channel) const;
    float getRmsDb (int channel) const;
    bool allFinite() const { return finite; }

    /** "L peak -3.0 dBFS rms -15.2 dBFS, R peak ..." */
    std::string describe() const;

private:
    float peak[2] {};
    double sumSquares[2] {};
    juce::int64 count = 0;
    bool finite = true;
};
