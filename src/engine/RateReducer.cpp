#include "RateReducer.h"
#include <cmath>

float RateReducer::process (float x) noexcept
{
    if (period == 0)
        return x;

    if (counter == 0)
        held = std::isfinite (x) ? x : 0.0f; // a non-finite value would be held for the whole period

    if (++counter > period)
        counter = 0;

    return held;
}
