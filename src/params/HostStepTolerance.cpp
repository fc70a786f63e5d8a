#include "HostStepTolerance.h"
#include <cmath>

float HostStepTolerance::snap (const PluginParameter& record, float v) noexcept
{
    // Whole numbers truncate toward zero, so "the step above" is only meaningful from 0 up.
    if (! record.getIsStepped() || record.getMinValue() < 0.0f || ! (v >= 0.0f && v < 1.0f))
        return v;

    const int next = (int) record.toReal (v) + 1;

    if ((float) next > record.getMaxValue())
        return v;

    float boundary = record.toNormalised ((float) next);

    if (! (boundary > v && boundary - v < tolerance))
        return v;

    // The curve's inverse in single precision can land a hair short of the step itself.
    while ((int) record.toReal (boundary) < next && boundary < 1.0f)
        boundary = std::nextafter (boundary, 2.0f);

    return boundary;
}
