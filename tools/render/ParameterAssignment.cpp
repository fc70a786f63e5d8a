/*
 * Turns one NAME=VALUE argument into a parameter index and normalised value through
 * ParameterValue, then sets that parameter on a processor through its parameter bank.
 */
#include "ParameterAssignment.h"
#include "ParameterValue.h"
#include "RenderError.h"
#include "plugin/MorvantaAudioProcessor.h"

ParameterAssignment ParameterAssignment::parse (const std::string& text, float tempo)
{
    // Only the first '=' splits, so the value part may itself contain '='.
    const auto equals = text.find ('=');

    if (equals == std::string::npos)
        throw RenderError ("--set " + text + ": expected NAME=VALUE");

    const auto value = ParameterValue::resolve (text.substr (0, equals), text.substr (equals + 1), tempo);

    if (! value.ok())
        throw RenderError ("--set " + value.error);

    return { value.index, value.normalised };
}

void ParameterAssignment::applyTo (MorvantaAudioProcessor& processor) const
{
    processor.getParameterBank().setNotifyingHost (index, normalised);
}
