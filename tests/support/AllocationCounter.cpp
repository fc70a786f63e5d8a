#include "AllocationCounter.h"
#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::size_t> allocations { 0 };

void* allocate (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

// Exported, so that plug-ins a test host loads allocate through them too.
#define MORVANTA_EXPORT __attribute__ ((visibility ("default")))

std::size_t AllocationCounter::count() noexcept { return allocations.load (std::memory_order_relaxed); }

MORVANTA_EXPORT void* operator new (std::size_t size) { return allocate (size); }
MORVANTA_EXPORT void* operator new[] (std::size_t size) { return allocate (size); }
MORVANTA_EXPORT void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    return std::malloc (size == 0 ? 1 : size);
}
MORVANTA_EXPORT void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add (1, std::memory_order_relaxed);
    return std::malloc (size == 0 ? 1 : size);
}
MORVANTA_EXPORT void operator delete (void* p) noexcept { std::free (p); }
MORVANTA_EXPORT void operator delete[] (void* p) noexcept { std::free (p); }
MORVANTA_EXPORT void operator delete (void* p, std::size_t) noexcept { std::free (p); }
MORVANTA_EXPORT void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
