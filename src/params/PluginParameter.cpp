/*
 * Keeps one parameter's range and curve and converts between the host's normalised 0 to 1 value
 * and the value in units. Each accepted value is stored both ways, and a counter shared by every
 * instance rises after each store. A squared curve makes the fraction of the range n squared, a
 * root curve its square root. setup fixes the curve and must come before the conversions.
 */
#include "PluginParameter.h"
#include <algorithm>
#include <cmath>

std::atomic<uint64_t> PluginParameter::storedValues { 0 };

void PluginParameter::setup (float newMin, float newMax, float defaultValue, bool stepped, std::string name, std::string unit, bool skewed, bool root)
{
    minValue = newMin;
    maxValue = newMax;
    isStepped = stepped;
    parameterName = std::move (name);
    unitLabel = std::move (unit);
    isSkewed = skewed;
    skewIsRoot = root;

    // A default outside the range leaves defaultNormalised as it was, and that value is what gets
    // stored. For example, the LFO Rate (0 to 40 Hz, squared) with default 1 gives q = 0.025 and a
    // normalised default of about 0.158.
    if (minValue <= defaultValue && defaultValue <= maxValue)
    {
        const float q = (defaultValue - minValue) / (maxValue - minValue);

        if (! isSkewed)
            defaultNormalised = q;
        else if (skewIsRoot)
            defaultNormalised = q * q;
        else
            defaultNormalised = std::sqrt (q);
    }

    store (defaultNormalised);
}

void PluginParameter::setup (const ParameterSpec& row)
{
    // A proportional curve is unskewed, squared is skewed, and root is skewed with the root flag
    // set.
    setup (row.minValue, row.maxValue, row.defaultValue, row.isStepped(), row.name, row.unit, row.curve != ParameterCurve::proportional, row.curve == ParameterCurve::root);
}

void PluginParameter::setNormalised (float v) noexcept
{
    // Written so that NaN fails the test as well.
    if (! (v >= 0.0f && v <= 1.0f))
        return;

    store (v);
}

void PluginParameter::store (float v) noexcept
{
    hostValue.store (v, std::memory_order_relaxed);
    realValue.store (toReal (v), std::memory_order_relaxed);
    // Counted after both stores: a reader that sees the count sees them.
    storedValues.fetch_add (1, std::memory_order_release);
}

float PluginParameter::toReal (float n) const noexcept
{
    float curve = n;

    if (isSkewed)
        curve = skewIsRoot ? std::sqrt (n) : n * n;

    return minValue + curve * (maxValue - minValue);
}

float PluginParameter::toNormalised (float real) const noexcept
{
    float q = (real - minValue) / (maxValue - minValue);
    // Clamped first, so a value beyond either end maps to 0 or 1.
    q = q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q);

    if (! isSkewed)
        return q;

    return skewIsRoot ? q * q : std::sqrt (q);
}

float PluginParameter::normalisedForWhole (int k) const noexcept
{
    if (! isSkewed)
        return ((float) k - minValue) / (maxValue - minValue);

    // The curve inverted in double precision, then nudged up past any hair below k.
    const double range = (double) maxValue - (double) minValue;
    const double q = std::clamp (((double) k - (double) minValue) / range, 0.0, 1.0);
    float n = (float) (skewIsRoot ? q * q : std::sqrt (q));

    // Steps n up one float at a time, at most 64 steps and never past 1, while toWhole (n) still
    // falls below k.
    for (int i = 0; i < 64 && toWhole (n) < k && n < 1.0f; ++i)
        n = std::nextafter (n, 2.0f);

    return n;
}
