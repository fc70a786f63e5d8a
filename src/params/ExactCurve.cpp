/*
 * Converts between a normalised value and its distance above the range minimum in double
 * precision, each curve paired with its inverse.
 */
#include "ExactCurve.h"
#include <algorithm>
#include <cmath>

namespace
{
double rangeOf (const ParameterSpec& spec) { return (double) spec.maxValue - (double) spec.minValue; }
} // namespace

double ExactCurve::offsetOf (const ParameterSpec& spec, float normalised)
{
    const double n = normalised;

    switch (spec.curve)
    {
        case ParameterCurve::proportional:
            return n * rangeOf (spec);
        case ParameterCurve::squared:
            return n * n * rangeOf (spec); // n * n is exact in double precision
        case ParameterCurve::root:
            return std::sqrt (n) * rangeOf (spec);
    }

    return 0.0;
}

float ExactCurve::normalisedOf (const ParameterSpec& spec, double offset)
{
    // Offsets outside the range limit to 0 or 1. On the squared curve with a range of 100, offset
    // 25 gives q = 0.25 and normalised 0.5, which offsetOf turns back into 25.
    const double q = std::clamp (offset / rangeOf (spec), 0.0, 1.0);

    switch (spec.curve)
    {
        case ParameterCurve::proportional:
            return (float) q;
        case ParameterCurve::squared:
            return (float) std::sqrt (q);
        case ParameterCurve::root:
            return (float) (q * q);
    }

    return 0.0f;
}
