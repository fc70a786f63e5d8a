#pragma once

#include <atomic>
#include <cstdint>

/** The first step of a write into a ring of sequence-locked slots that several threads
    write. Takes the next slot whose sequence is even and makes it odd; a slot whose
    sequence is already odd is still being filled by another writer (one delayed by a
    whole turn of the ring), and two writers in one slot would interleave their bytes under
    an even sequence, so that slot is skipped. Never waits while fewer writers than slots
    run at once.

    Returns the slot's index and sets `claimedSequence` (odd); the writer fills the slot
    with release stores and then publishes it by storing claimedSequence + 1 with release.
    Each slot has an std::atomic<uint32_t> named `sequence`. */
template <typename Slots>
uint32_t claimSlot (Slots& slots, std::atomic<uint32_t>& nextSlot, uint32_t& claimedSequence) noexcept
{
    for (;;)
    {
        const auto index = nextSlot.fetch_add (1, std::memory_order_relaxed) % (uint32_t) slots.size();
        auto sequence = slots[index].sequence.load (std::memory_order_relaxed);

        if ((sequence & 1u) == 0
            && slots[index].sequence.compare_exchange_strong (sequence, sequence + 1, std::memory_order_relaxed, std::memory_order_relaxed))
        {
            claimedSequence = sequence + 1;
            return index;
        }
    }
}
