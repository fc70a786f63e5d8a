#pragma once

#include <cstddef>

/** Counts the global allocations made by the calling thread (the counting operator new
    lives in AllocationCounter.cpp and replaces the standard one). */
namespace AllocationCounter
{
std::size_t count() noexcept;
}
