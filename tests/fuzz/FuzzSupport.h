#pragma once

#include "plugin/MorvantaAudioProcessor.h"
#include <cstdlib>

/** One processor per fuzzing process, with HOME in a folder of its own so that nothing
    the readers create or rewrite lands in the user's folders. */
inline MorvantaAudioProcessor& fuzzProcessor()
{
    static MorvantaAudioProcessor* processor = []
    {
        char pattern[] = "/tmp/morvanta-fuzz-home-XXXXXX";
        if (const char* home = mkdtemp (pattern))
            setenv ("HOME", home, 1);

        return new MorvantaAudioProcessor(); // lives as long as the process
    }();

    return *processor;
}

/** A finding when any parameter has left 0 to 1. */
inline void checkParametersInRange (MorvantaAudioProcessor& p)
{
    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
    {
        const float v = p.getParameter (i);

        if (! (v >= 0.0f && v <= 1.0f))
            std::abort();
    }
}
