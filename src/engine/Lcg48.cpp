#include "Lcg48.h"
#include <chrono>

int64_t Lcg48::seedFromClock (const void* salt) noexcept
{
    const auto ticks = (uint64_t) std::chrono::high_resolution_clock::now().time_since_epoch().count();
    uint64_t x = ticks ^ ((uint64_t) (uintptr_t) salt * 0x9e3779b97f4a7c15ULL);
    // One round of a 64-bit mixer so that nearby ticks give unrelated seeds.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return (int64_t) x;
}
