#pragma once

#include <string>

class MorvantaAudioProcessor;

/** One NAME=VALUE setting from the command line, resolved against the parameter table. */
struct ParameterAssignment
{
    int index = -1;
    float normalised = 0.0f;

    /** Reads the value as the editor's value field does, a note length for a Buffer size
        at tempo (beats per minute). Throws RenderError for a missing '=', an unknown name,
        a malformed value or a value outside the parameter's range. */
    static ParameterAssignment parse (const std::string& text, float tempo);

    /** Sets the parameter as a host would, telling the listeners. */
    void applyTo (MorvantaAudioProcessor& processor) const;
};
