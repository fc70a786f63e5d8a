#pragma once

#include "PluginParameter.h"

/** Hosts store parameter values as text, often with six significant digits, and hand
    them back on reopening. A stepped value stored that way can come back a hair below
    the boundary of the step it stood for, where truncation would select the step below
    (0.352941 × 17 = 5.999997). A value from the host's parameter interface that lies
    within the tolerance below a boundary selects the step above; every other writer
    (editor, controllers, presets, the state) keeps plain truncation. */
namespace HostStepTolerance
{
/** In normalised units: covers six significant digits, far below the smallest step. */
constexpr float tolerance = 1.0e-6f;

/** The value to store for a host's value v: v itself, or the smallest value of the step
    above when v lies less than the tolerance below that step's boundary. */
float snap (const PluginParameter& record, float v) noexcept;
} // namespace HostStepTolerance
