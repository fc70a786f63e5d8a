#pragma once

#include <string>

class MorvantaAudioProcessor;

/** One NAME=VALUE setting from the command line, resolved against the parameter table. */
struct ParameterAssignment
{
    int index = -1;
    float normalised = 0.0f;

    /** Throws RenderError for a missing '=', an unknown name, a malformed value or a value
        outside the parameter's range. */
    static ParameterAssignment parse (const std::string& text);

    /** Sets the parameter as a host would, telling the listeners. */
    void applyTo (MorvantaAudioProcessor& processor) const;
};
