#include "AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace
{
// Per thread: what the audio thread allocates is not mixed with the work of the
// message, timer and host threads running beside it.
thread_local std::size_t allocations = 0;

void* allocate (std::size_t size)
{
    ++allocations;

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

// Exported, so that plug-ins a test host loads allocate through them too.
#define MORVANTA_EXPORT __attribute__ ((visibility ("default")))

std::size_t AllocationCounter::count() noexcept
{
    return allocations;
}

MORVANTA_EXPORT void* operator new (std::size_t size) { return allocate (size); }
MORVANTA_EXPORT void* operator new[] (std::size_t size) { return allocate (size); }
MORVANTA_EXPORT void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc (size == 0 ? 1 : size);
}
MORVANTA_EXPORT void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc (size == 0 ? 1 : size);
}
MORVANTA_EXPORT void operator delete (void* p) noexcept { std::free (p); }
MORVANTA_EXPORT void operator delete[] (void* p) noexcept { std::free (p); }
MORVANTA_EXPORT void operator delete (void* p, std::size_t) noexcept { std::free (p); }
MORVANTA_EXPORT void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
