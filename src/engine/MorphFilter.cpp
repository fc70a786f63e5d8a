#include "MorphFilter.h"
#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793238;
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

void MorphFilter::computeCoefficients() noexcept
{
    // Modulated settings often repeat from one sample to the next; the same inputs give
    // the same coefficients, so updateCoefficients() only comes here when one of them moved.
    coefficientCutoff = cutoff;
    coefficientResonance = resonance;
    coefficientRate = sampleRate;
    damping = 2.0 - resonance;
    tuning = 2.0 * std::sin (pi * cutoff / ((double) oversampling * sampleRate));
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
