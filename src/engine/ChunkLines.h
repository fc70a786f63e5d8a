#pragma once

#include "../params/Source.h"
#include "SignalSlots.h"
#include <array>
#include <cstddef>

/** The chunk every module works on: per channel and source, one line of the chunk's
    samples, with the previous chunk's last sample before it (entry -1), which a feedback
    edge reads. LFO lines live in channel 0 only. Also the host channels the chunk comes
    from and goes back to. */
class ChunkLines
{
public:
    static constexpr int numChannels = SignalSlots::numChannels;
    /** Samples per chunk: the lines of a chunk stay in the first-level cache. */
    static constexpr int chunkSize = 64;

    float* line (int c, int source) noexcept { return lines[(size_t) c][(size_t) source].data() + 1; }

    /** The channels the stretch runs (one or two). */
    int numUsed = 0;
    /** The host's channels and the position of the chunk's first sample in them. */
    float* const* host = nullptr;
    int hostPosition = 0;
    /** True for the last chunk of the stretch, after which the slots keep the lines' last
        samples for the next one. */
    bool lastOfStretch = false;

private:
    std::array<std::array<std::array<float, chunkSize + 1>, numSources>, numChannels> lines {};
};
