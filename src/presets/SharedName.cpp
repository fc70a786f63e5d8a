#include "SharedName.h"

size_t SharedName::fittingLength (const std::string& text) noexcept
{
    if (text.size() <= maxBytes)
        return text.size();

    size_t n = maxBytes;

    // Step back over continuation bytes so that no character is cut in half.
    while (n > 0 && (static_cast<unsigned char> (text[n]) & 0xc0) == 0x80)
        --n;

    return n;
}

void SharedName::write (const std::string& name) noexcept
{
    const auto length = fittingLength (name);

    for (;;)
    {
        const auto index = nextSlot.fetch_add (1, std::memory_order_relaxed) % numSlots;
        auto& slot = slots[index];
        auto seq = slot.sequence.load (std::memory_order_relaxed);

        // Claim the slot by making its sequence odd. A writer delayed by a whole turn of the
        // ring may still be filling it, so take the next slot instead.
        if ((seq & 1u) != 0
            || ! slot.sequence.compare_exchange_strong (seq, seq + 1, std::memory_order_relaxed, std::memory_order_relaxed))
            continue;

        // Release stores, acquire loads: a reader that sees any byte of this write also sees
        // the odd sequence when it checks again, and retries.
        for (size_t i = 0; i < length; ++i)
            slot.bytes[i].store (name[i], std::memory_order_release);

        slot.length.store ((uint32_t) length, std::memory_order_release);
        slot.sequence.store (seq + 2, std::memory_order_release);
        published.store (index, std::memory_order_release);
        return;
    }
}

std::string SharedName::read() const
{
    std::string name;

    for (;;)
    {
        const auto& slot = slots[published.load (std::memory_order_acquire)];
        const auto before = slot.sequence.load (std::memory_order_acquire);

        if ((before & 1u) != 0)
            continue;

        const auto length = std::min<size_t> (slot.length.load (std::memory_order_acquire), maxBytes);
        name.resize (length);

        for (size_t i = 0; i < length; ++i)
            name[i] = slot.bytes[i].load (std::memory_order_acquire);

        if (slot.sequence.load (std::memory_order_relaxed) == before)
            return name;
    }
}
