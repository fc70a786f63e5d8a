#pragma once

/** The number of a modulation routing, 0 to 30: the place of its target among the
    parameters that carry a modulation slot.

    It is a type of its own so that a parameter index is never taken for one: it is only
    made from an int on purpose. It reads as a plain number where the engine indexes its
    per-routing arrays. */
class ModRouting
{
public:
    constexpr explicit ModRouting (int routingNumber) noexcept : number (routingNumber) {}

    constexpr operator int() const noexcept { return number; }

private:
    int number;
};
