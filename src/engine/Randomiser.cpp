#include "Randomiser.h"

Randomiser::Randomiser() : random (Lcg48::seedFromClock (this)) {}

bool Randomiser::isRandomised (int index) noexcept
{
    if (index < 0 || index > lastCandidate || index == ParamIndex::Global_Gain)
        return false;

    const auto kind = ParameterTable::spec (index).kind;
    return kind != ParameterKind::onOff && kind != ParameterKind::sourceSelector;
}
