#pragma once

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
    void updateCoefficients() noexcept;

    /** Runs the filter for one input sample. A state that turns non-finite is cleared. */
    void process (float x) noexcept;
    /** The blend of the four outputs for a normalised Morph (0 to 1), in single precision. */
    float morphOutput (float morph) const noexcept;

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
    void setResonance (double r) noexcept;

    double sampleRate = 44100.0;
    int oversampling = 3;
    double damping = 2.0;
    double tuning = 0.0;
    double cutoff = 0.0;
    double resonance = 0.0;
    double lowpass = 0.0;
    double highpass = 0.0;
    double bandpass = 0.0;
    double notch = 0.0;
    double saturated = 0.0;
};
