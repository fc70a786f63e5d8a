#pragma once

#include "AudioFileIO.h"
#include <string>

/** Peak and RMS of each channel, in dBFS. */
struct SignalStats
{
    float peakDb[2] {};
    float rmsDb[2] {};
    bool finite = true;

    static SignalStats measure (const StereoAudio& audio);
    /** "L peak -3.0 dBFS rms -15.2 dBFS, R peak ..." */
    std::string describe() const;
};
