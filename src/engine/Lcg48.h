#pragma once

#include <cstdint>

/** The 48-bit linear congruential generator behind every random draw of the plug-in.
    For the same seed its draws equal those of the framework's random class, so that a
    seeded render is reproducible whichever side draws. */
class Lcg48
{
public:
    explicit Lcg48 (int64_t seed = 1) noexcept : state ((uint64_t) seed) {}

    void setSeed (int64_t seed) noexcept { state = (uint64_t) seed; }

    /** A seed mixed from the clock and this object's address. */
    static int64_t seedFromClock (const void* salt) noexcept;

    /** Bits 16 to 47 of the next state. */
    uint32_t nextBits() noexcept
    {
        state = (state * 0x5deece66dULL + 11) & 0xffffffffffffULL;
        return (uint32_t) (state >> 16);
    }

    /** A float in 0 to 1: the 32 bits scaled by 2^-32. The few draws that round up to 1
        are brought back to the largest float below 1, as the framework does. */
    float nextFloat() noexcept
    {
        const float result = (float) nextBits() / 4294967296.0f;
        return result == 1.0f ? 1.0f - 1.1920928955078125e-7f : result;
    }

private:
    uint64_t state;
};
