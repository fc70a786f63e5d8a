/*
 * A fixed table of addresses changed with compare-exchange. Marking claims the first empty slot,
 * unmarking clears every slot holding the address, and a lookup scans all slots.
 */
#include "ResumedEffects.h"

void ResumedEffects::markResumed (const void* effect) noexcept
{
    // The check keeps an instance already resumed from taking a second slot; when every slot is
    // full, the mark is dropped.
    if (effect == nullptr || isResumed (effect))
        return;

    for (auto& slot : slots)
    {
        const void* empty = nullptr;

        if (slot.compare_exchange_strong (empty, effect, std::memory_order_acq_rel))
            return;
    }
}

void ResumedEffects::markSuspended (const void* effect) noexcept
{
    if (effect == nullptr)
        return;

    for (auto& slot : slots)
    {
        const void* expected = effect;
        // Every slot is tried, so a copy left by two marks racing past the check is cleared too.
        slot.compare_exchange_strong (expected, nullptr, std::memory_order_acq_rel);
    }
}

bool ResumedEffects::isResumed (const void* effect) const noexcept
{
    if (effect == nullptr)
        return false;

    for (const auto& slot : slots)
        if (slot.load (std::memory_order_acquire) == effect)
            return true;

    return false;
}
