#pragma once

#include <cmath>

/** Amplitude quantiser of a Crusher. The level count is used directly as the number of
    steps per unit of amplitude; 16 or more passes the signal unchanged. */
class BitQuantiser
{
public:
    /** Counts below 1 become 1. */
    void setLevels (int n) noexcept { levels = n >= 1 ? n : 1; }
    int getLevels() const noexcept { return levels; }

    float process (float x) const noexcept { return levels >= 16 ? x : quantise (x, levels); }

    /** One sample on the grid of a level count from 1 to 15. */
    static float quantise (float x, int levelCount) noexcept
    {
        // Averaging the ceiling with the offset rounding lands on the grid of quarter steps.
        const auto s = (float) levelCount;
        const float c = s * x;
        return (std::ceil (c) / s + (std::floor (c + 0.5f) - 0.5f) / s) / 2.0f;
    }

private:
    int levels = 16;
};
