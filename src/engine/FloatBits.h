#pragma once

#include <cstdint>
#include <cstring>

/** A float's IEEE bit pattern: two values compare equal only when they are the same bits,
    so +0 and -0 differ and a NaN equals its own pattern. */
inline std::uint32_t bitsOf (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}
