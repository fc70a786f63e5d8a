#pragma once

/** How a parameter is presented as text and edited. Every kind but continuous is stepped. */
enum class ParameterKind
{
    continuous,
    integer,
    onOff,
    wave,
    syncedRate,
    sourceSelector
};

/** The curve between a parameter's normalised value n and its real value. */
enum class ParameterCurve
{
    proportional, // min + n * range
    squared, // min + n^2 * range
    root // min + sqrt (n) * range
};
