#include "PluginParameter.h"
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
    q = q < 0.0f ? 0.0f : (q > 1.0f ? 1.0f : q);

    if (! isSkewed)
        return q;

    return skewIsRoot ? q * q : std::sqrt (q);
}
