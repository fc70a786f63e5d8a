#include "OutputStage.h"
#include <cmath>

void OutputStage::setGainDb (float db) noexcept
{
    // The gain only changes with the parameter, so it is worked out once per block; the
    // value is the same as computing it every sample.
    gain = db <= -100.0f ? 0.0f : std::pow (10.0f, db * 0.05f);
}
