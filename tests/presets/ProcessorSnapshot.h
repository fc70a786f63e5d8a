#pragma once

#include "plugin/MorvantaAudioProcessor.h"
#include <vector>

/** Everything the state chunk and presets carry, to compare a processor before and after. */
struct ProcessorSnapshot
{
    explicit ProcessorSnapshot (MorvantaAudioProcessor& p) : name (p.getPresets().getCurrentPresetName())
    {
        for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
        {
            values.push_back (p.getParameter (i));
            controllers.push_back (p.getParameterRecord (i).getCcNumber());
        }
    }

    bool operator== (const ProcessorSnapshot& other) const
    {
        return values == other.values && controllers == other.controllers && name == other.name;
    }

    std::vector<float> values;
    std::vector<int> controllers;
    juce::String name;
};

/** Gives every parameter a distinct non-default value and controller. */
inline void scrambleProcessor (MorvantaAudioProcessor& p)
{
    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
    {
        p.setParameter (i, (float) ((i * 37) % 131) / 131.0f);
        p.getParameterRecord (i).setCcNumber (i % 3 == 0 ? -1 : i % 128);
    }
}

/** Every parameter is inside 0 to 1 (NaN fails as well). */
inline bool allParametersInRange (MorvantaAudioProcessor& p)
{
    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
    {
        const float v = p.getParameter (i);

        if (! (v >= 0.0f && v <= 1.0f))
            return false;
    }

    return true;
}
