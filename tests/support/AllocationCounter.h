#pragma once

#include <cstddef>

/** Counts every global allocation of the process (the counting operator new lives in
    AllocationCounter.cpp and replaces the standard one). */
namespace AllocationCounter
{
std::size_t count() noexcept;
}
