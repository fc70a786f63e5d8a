/*
 * Keeps one channel's filter settings and state. The setters range-check cutoff, resonance and
 * sample rate, and they keep the old value when the input is bad. The coefficients damping and
 * tuning are worked out from these settings. Lanes copies a left and a right Channel's state into
 * paired SIMD values, and store() writes the state back into the Channels that the last load()
 * named.
 */
#include "Filter.h"
#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793238;
} // namespace

void Filter::Channel::applyBlockSettings (float cutoffHz, float resonanceNormalised) noexcept
{
    setCutoff (cutoffHz);
    // A normalised 1.0 becomes resonance 1.4, which lies inside setResonance()'s 0 to 2 range.
    setResonance ((double) resonanceNormalised * 1.4);
    updateCoefficients();
}

void Filter::Channel::setCutoff (float hz) noexcept
{
    // NaN and values outside 0 to 20000 fail this test, so the previous cutoff stays.
    if (hz > 0.0f && hz < 20000.0f)
        cutoff = hz;
}

void Filter::Channel::setResonancePercent (float percent) noexcept
{
    setResonance ((double) percent * 0.01 * 1.4);
}

void Filter::Channel::setResonance (double r) noexcept
{
    if (r >= 0.0 && r <= 2.0)
        resonance = r;
}

void Filter::Channel::computeCoefficients() noexcept
{
    // Modulated settings often repeat from one sample to the next; the same inputs give
    // the same coefficients, so updateCoefficients() only comes here when one of them moved.
    coefficientCutoff = cutoff;
    coefficientResonance = resonance;
    coefficientRate = sampleRate;
    // Resonance 1.4 gives damping 0.6, and the full 2.0 gives 0.
    damping = 2.0 - resonance;
    tuning = 2.0 * std::sin (pi * cutoff / ((double) oversampling * sampleRate));
}

void Filter::Channel::setSampleRate (double rate) noexcept
{
    // A zero, negative or NaN rate is ignored, so the division in computeCoefficients() never sees
    // it.
    if (rate > 0.0)
    {
        sampleRate = rate;
        updateCoefficients();
    }
}

void Filter::Channel::clear() noexcept
{
    lowpass = highpass = bandpass = notch = saturated = 0.0;
}

void Filter::Lanes::load (Channel& left, Channel& right) noexcept
{
    filters[0] = &left;
    filters[1] = &right;
#if MORVANTA_SIMD_LANES
    lanes.lowpass = Simd::pair (left.lowpass, right.lowpass);
    lanes.highpass = Simd::pair (left.highpass, right.highpass);
    lanes.bandpass = Simd::pair (left.bandpass, right.bandpass);
    lanes.notch = Simd::pair (left.notch, right.notch);
    lanes.saturated = Simd::pair (left.saturated, right.saturated);
    loadCoefficients();
#endif
}

void Filter::Lanes::store() noexcept
{
#if MORVANTA_SIMD_LANES
    using Simd::lane;

    for (int c = 0; c < 2; ++c)
    {
        auto& f = *filters[c];
        f.lowpass = lane (lanes.lowpass, c);
        f.highpass = lane (lanes.highpass, c);
        f.bandpass = lane (lanes.bandpass, c);
        f.notch = lane (lanes.notch, c);
        f.saturated = lane (lanes.saturated, c);
    }
#endif
}
