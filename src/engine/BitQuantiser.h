#pragma once

/** Amplitude quantiser of a Crusher. The level count is used directly as the number of
    steps per unit of amplitude; 16 or more passes the signal unchanged. */
class BitQuantiser
{
public:
    /** Counts below 1 become 1. */
    void setLevels (int n) noexcept { levels = n >= 1 ? n : 1; }
    int getLevels() const noexcept { return levels; }

    float process (float x) const noexcept;

private:
    int levels = 16;
};
