#pragma once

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

    float process (float x) noexcept;
    void reset() noexcept { counter = 0; }

    int getPeriod() const noexcept { return period; }

private:
    int period = 0;
    float held = 0.0f;
    int counter = 0;
};
