#pragma once

#include "../params/Source.h"

/** The current value of every signal source, per channel.

    Each source's output has one entry per channel, indexed by its Source number; the
    entry of Src_None is never written and stays 0. An LFO is shared by both channels, so
    its value is written into both entries. Slots keep their last value across blocks,
    which is what makes every feedback path exactly one sample long. */
class SignalSlots
{
public:
    static constexpr int numChannels = 2;

    /** The value of source s for channel c; 0 for Src_None and for any number outside the
        table. */
    float read (int source, int channel) const noexcept
    {
        return (unsigned) source < (unsigned) numSources ? outputs[channel][source] : 0.0f;
    }

    void write (Source source, int channel, float value) noexcept { outputs[channel][source] = value; }
    void writeShared (Source source, float value) noexcept
    {
        outputs[0][source] = value;
        outputs[1][source] = value;
    }

private:
    float outputs[numChannels][numSources] {};
};
