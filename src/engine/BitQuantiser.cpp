#include "BitQuantiser.h"
#include <cmath>

float BitQuantiser::process (float x) const noexcept
{
    if (levels >= 16)
        return x;

    // Averaging the ceiling with the offset rounding lands on the grid of quarter steps.
    const auto s = (float) levels;
    const float c = s * x;
    return (std::ceil (c) / s + (std::floor (c + 0.5f) - 0.5f) / s) / 2.0f;
}
