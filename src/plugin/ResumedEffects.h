#pragma once

#include <array>
#include <atomic>

/** Which effect instances of a module a host has resumed (effMainsChanged 1) and not
    suspended since. Lock-free: a fixed table of slots, each holding one instance's
    address while it is resumed. A host with more instances resumed at once than there
    are slots sees the others treated as suspended, the wrapper's plain behaviour. */
class ResumedEffects
{
public:
    static constexpr int capacity = 256;

    void markResumed (const void* effect) noexcept;
    void markSuspended (const void* effect) noexcept;
    bool isResumed (const void* effect) const noexcept;

private:
    std::array<std::atomic<const void*>, capacity> slots {};
};
