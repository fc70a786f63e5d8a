#include "SharedName.h"
#include "../params/SlotClaim.h"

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
    uint32_t claimed = 0;
    const auto index = claimSlot (slots, nextSlot, claimed);
    auto& slot = slots[index];

    // Release stores, acquire loads: a reader that sees any byte of this write also sees
    // the odd sequence when it checks again, and retries.
    for (size_t i = 0; i < length; ++i)
        slot.bytes[i].store (name[i], std::memory_order_release);

    slot.length.store ((uint32_t) length, std::memory_order_release);
    slot.sequence.store (claimed + 1, std::memory_order_release);
    published.store (index, std::memory_order_release);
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
