#pragma once

#include <cmath>
#include <limits>

/** A resonant state-variable filter, run three times per sample in double precision, with
    a saturating band-pass feedback path. Morph crossfades low-pass, band-pass, high-pass
    and notch. */
class MorphFilter
{
public:
    /** The per-block settings: cutoff in Hz and normalised resonance (0 to 1). */
    void applyBlockSettings (float cutoffHz, float resonanceNormalised) noexcept;
    /** Cutoffs outside 0 to 20000 Hz (exclusive) are ignored. */
    void setCutoff (float hz) noexcept;
    void setResonancePercent (float percent) noexcept;
    void updateCoefficients() noexcept
    {
        if (cutoff != coefficientCutoff || resonance != coefficientResonance || sampleRate != coefficientRate)
            computeCoefficients();
    }

    /** One sample's modulations: setCutoff (hz) if cutoffMoves, setResonancePercent
        (percent) if resonanceMoves, then updateCoefficients(); true when the coefficients
        were worked out anew. The settings stay in registers up to the comparison with the
        last ones: reloading them straight after two separate stores (as one wide load)
        stalls the pipeline every sample. */
    bool modulate (bool cutoffMoves, float hz, bool resonanceMoves, float percent) noexcept
    {
        double newCutoff = cutoff, newResonance = resonance;

        if (cutoffMoves && hz > 0.0f && hz < 20000.0f)
            newCutoff = hz;

        if (resonanceMoves)
        {
            const double r = (double) percent * 0.01 * 1.4;

            if (r >= 0.0 && r <= 2.0)
                newResonance = r;
        }

        cutoff = newCutoff;
        resonance = newResonance;

        if (newCutoff == coefficientCutoff && newResonance == coefficientResonance && sampleRate == coefficientRate)
            return false;

        computeCoefficients();
        return true;
    }

    /** Runs the filter for one input sample. A state that turns non-finite is cleared.
        Defined here so that the per-sample loops that call it can inline it. */
    void process (float input) noexcept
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

        // A non-finite input would otherwise stay in the integrator for good. v - v is 0
        // for every finite v and NaN otherwise, so one comparison covers all four.
        const double probe = (lowpass - lowpass) + (highpass - highpass) + (bandpass - bandpass) + (saturated - saturated);

        if (probe != 0.0)
            clear();
    }

    /** The blend of the four outputs for a normalised Morph (0 to 1), in single precision. */
    float morphOutput (float m) const noexcept { return blend (m, lowpass, bandpass, highpass, notch); }

    /** The Morph blend of four filter outputs: low-pass to band-pass to high-pass to notch. */
    static float blend (float m, double lowpassOut, double bandpassOut, double highpassOut, double notchOut) noexcept
    {
        constexpr float oneThird = 1.0f / 3.0f;
        constexpr float twoThirds = 2.0f / 3.0f;
        const auto lp = (float) lowpassOut;
        const auto bp = (float) bandpassOut;
        const auto hp = (float) highpassOut;
        const auto n = (float) notchOut;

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

    void setSampleRate (double rate) noexcept;
    void clear() noexcept;

    double getTuning() const noexcept { return tuning; }
    double getDamping() const noexcept { return damping; }
    double getResonance() const noexcept { return resonance; }
    double getLowpass() const noexcept { return lowpass; }
    double getBandpass() const noexcept { return bandpass; }
    double getHighpass() const noexcept { return highpass; }
    double getNotch() const noexcept { return notch; }

private:
    friend class StereoFilterLanes;

    void setResonance (double r) noexcept;
    /** Works the coefficients out from the current settings and notes those settings. */
    void computeCoefficients() noexcept;

    double sampleRate = 44100.0;
    static constexpr int oversampling = 3;
    double damping = 2.0;
    double tuning = 0.0;
    double cutoff = 0.0;
    double resonance = 0.0;
    double lowpass = 0.0;
    double highpass = 0.0;
    double bandpass = 0.0;
    double notch = 0.0;
    double saturated = 0.0;

    // The settings the coefficients were last worked out from (none yet).
    double coefficientCutoff = std::numeric_limits<double>::quiet_NaN();
    double coefficientResonance = std::numeric_limits<double>::quiet_NaN();
    double coefficientRate = std::numeric_limits<double>::quiet_NaN();
};
