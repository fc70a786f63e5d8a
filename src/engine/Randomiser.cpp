/*
 * Seeds the generator through Lcg48::seedFromClock with this object; isRandomised rejects indices
 * outside the table.
 */
#include "Randomiser.h"

Randomiser::Randomiser() : random (Lcg48::seedFromClock (this)) {}

bool Randomiser::isRandomised (int index) noexcept
{
    return index >= 0 && index < ParameterTable::numParameters && ParameterTable::spec (index).isRandomised;
}
