#pragma once

#include "../params/ParameterTable.h"
#include <array>
#include <atomic>
#include <cstdint>

class ParameterBank;

/** The preset loads that MIDI program changes asked for, for the undo history: how many
    have been served, and the value every parameter had just before the last of them.

    The side that serves the load writes it (usually the audio thread) around the load; the
    history reads it on the message thread. Nothing waits and nothing allocates:
    a read that meets a write in progress fails and is tried again at the next poll. */
class ProgramChangeLoads
{
public:
    static constexpr int numParameters = ParameterTable::numParameters;
    using Values = std::array<float, numParameters>;

    /** Keeps the values the parameters have now, as a program change's load begins; a
        read fails until loadServed(). */
    void loadBegins (const ParameterBank& bank) noexcept;
    /** The load has been applied: the kept values and the new count can be read. */
    void loadServed() noexcept;

    /** The loads served so far. */
    uint64_t loadsServed() const noexcept { return sequence.load (std::memory_order_acquire) / 2; }

    /** The count of loads served and the values kept before the last; false while a load
        is being served (nothing is copied then). */
    bool read (uint64_t& served, Values& valuesBefore) const noexcept;

private:
    std::atomic<uint64_t> sequence { 0 }; // odd while the values are being written
    std::array<std::atomic<float>, numParameters> values {};
};
