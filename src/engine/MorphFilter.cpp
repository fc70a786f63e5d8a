#include "MorphFilter.h"
#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793238;
constexpr float oneThird = 1.0f / 3.0f;
constexpr float twoThirds = 2.0f / 3.0f;
} // namespace

void MorphFilter::applyBlockSettings (float cutoffHz, float resonanceNormalised) noexcept
{
    setCutoff (cutoffHz);
    setResonance ((double) resonanceNormalised * 1.4);
    updateCoefficients();
}

void MorphFilter::setCutoff (float hz) noexcept
{
    if (hz > 0.0f && hz < 20000.0f)
        cutoff = hz;
}

void MorphFilter::setResonancePercent (float percent) noexcept
{
    setResonance ((double) percent * 0.01 * 1.4);
}

void MorphFilter::setResonance (double r) noexcept
{
    if (r >= 0.0 && r <= 2.0)
        resonance = r;
}

void MorphFilter::updateCoefficients() noexcept
{
    damping = 2.0 - resonance;
    tuning = 2.0 * std::sin (pi * cutoff / ((double) oversampling * sampleRate));
}

void MorphFilter::process (float input) noexcept
{
    const double x = input;

    for (int n = 0; n < oversampling; ++n)
    {
        double a = bandpass;

        if (bandpass > 1.0 || bandpass < -1.0)
            a = bandpass - bandpass * bandpass * bandpass / 6.0;

        lowpass = tuning * saturated + lowpass;
        highpass = x - lowpass - damping * saturated / std::sqrt (saturated * saturated + 1.0);
        notch = lowpass + highpass;
        bandpass = tuning * highpass + saturated;

        if (a < -3.0)
            saturated = -1.0;
        else if (a > 3.0)
            saturated = 1.0;
        else
            saturated = a * (a * a + 27.0) / (9.0 * a * a + 27.0);
    }

    // A non-finite input would otherwise stay in the integrator for good.
    if (! (std::isfinite (lowpass) && std::isfinite (highpass) && std::isfinite (bandpass) && std::isfinite (saturated)))
        clear();
}

float MorphFilter::morphOutput (float m) const noexcept
{
    const auto lp = (float) lowpass;
    const auto bp = (float) bandpass;
    const auto hp = (float) highpass;
    const auto n = (float) notch;

    if (m < oneThird)
        return (1.0f - 3.0f * m) * lp + 3.0f * m * bp;

    if (m < twoThirds)
    {
        const float t = (m - oneThird) * 3.0f;
        return (1.0f - t) * bp + t * hp;
    }

    const float t = (m - twoThirds) * 3.0f;
    return (1.0f - t) * hp + t * n;
}

void MorphFilter::setSampleRate (double rate) noexcept
{
    if (rate > 0.0)
    {
        sampleRate = rate;
        updateCoefficients();
    }
}

void MorphFilter::clear() noexcept
{
    lowpass = highpass = bandpass = notch = saturated = 0.0;
}
