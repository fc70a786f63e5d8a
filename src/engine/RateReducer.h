#pragma once

#include <cmath>

/** Sample-and-hold of a Crusher: each captured value is held for the Rate's number of
    samples; the cycle runs on across blocks. */
class RateReducer
{
public:
    /** Rates of 0 or less keep the period. */
    void setRate (int n) noexcept
    {
        if (n > 0)
            period = n - 1;
    }

    float process (float x) noexcept
    {
        if (period == 0)
            return x;

        if (counter == 0)
            held = std::isfinite (x) ? x : 0.0f; // a non-finite value would be held for the whole period

        if (++counter > period)
            counter = 0;

        return held;
    }
    void reset() noexcept { counter = 0; }

    int getPeriod() const noexcept { return period; }

private:
    int period = 0;
    float held = 0.0f;
    int counter = 0;
};
