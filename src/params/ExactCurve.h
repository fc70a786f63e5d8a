#pragma once

#include "ParameterTable.h"

/** A parameter's curve in double precision, for values typed in units (in the editor or
    the command-line tools) and written back.

    The processor turns a normalised value into units in single precision; reading a value
    in units back that way can miss the normalised value by an ulp. Here the distance from
    the range minimum is worked out in double precision, where the squared, root and
    proportional curves all invert to the same single-precision value. */
namespace ExactCurve
{
/** How far above the range minimum, in units, the normalised value lies. */
double offsetOf (const ParameterSpec& spec, float normalised);

/** The normalised value (nearest in single precision, limited to 0..1) that lies offset
    units above the range minimum. */
float normalisedOf (const ParameterSpec& spec, double offset);
} // namespace ExactCurve
