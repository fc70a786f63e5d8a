/*
 * A sequence lock around the values kept before a program change's load: the sequence is odd from
 * loadBegins until loadServed, and read copies the values between two looks at it, failing if it
 * was odd or changed.
 */
#include "ProgramChangeLoads.h"
#include "ParameterBank.h"

void ProgramChangeLoads::loadBegins (const ParameterBank& bank) noexcept
{
    sequence.fetch_add (1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);

    for (int i = 0; i < numParameters; ++i)
        values[(size_t) i].store (bank.record (i).getHostValue(), std::memory_order_relaxed);
}

void ProgramChangeLoads::loadServed() noexcept
{
    sequence.fetch_add (1, std::memory_order_release);
}

bool ProgramChangeLoads::read (uint64_t& served, Values& valuesBefore) const noexcept
{
    const auto start = sequence.load (std::memory_order_acquire);

    // An odd sequence means the values may be half written or the load is still being applied.
    if ((start & 1u) != 0)
        return false;

    for (int i = 0; i < numParameters; ++i)
        valuesBefore[(size_t) i] = values[(size_t) i].load (std::memory_order_relaxed);

    std::atomic_thread_fence (std::memory_order_acquire);

    if (sequence.load (std::memory_order_relaxed) != start)
        return false;

    // Each served load adds two, so a sequence of 6 reads as 3 loads served.
    served = start / 2;
    return true;
}
