#pragma once

/** The last step of every sample: blends the wet source with the dry input and applies
    the global gain. */
class OutputStage
{
public:
    /** Gain in dB; -100 dB or less is silence. */
    void setGainDb (float db) noexcept;
    float getGain() const noexcept { return gain; }

    /** dryWet is the normalised blend (0 dry, 1 wet). */
    float process (float dry, float wet, float dryWet, float& mixed) const noexcept
    {
        mixed = (1.0f - dryWet) * dry + dryWet * wet;
        return gain * mixed;
    }

private:
    float gain = 1.0f;
};
