#pragma once

#include "ModuleId.h"
#include <cstdint>

/** A set of modules as one bit per module, so that it fits in one atomic word. */
class ModuleSet
{
public:
    constexpr ModuleSet() = default;

    /** The set these bits describe; bits beyond the last module are dropped. */
    static constexpr ModuleSet fromBits (uint32_t bits) { return ModuleSet (bits & allModules); }
    constexpr uint32_t bits() const { return mask; }

    constexpr bool contains (ModuleId module) const { return isValidModule (module) && (mask & bitOf (module)) != 0; }
    constexpr bool isEmpty() const { return mask == 0; }

    /** This set with the module added (or removed, when `included` is false). A module
        outside the list leaves the set as it is. */
    constexpr ModuleSet with (ModuleId module, bool included = true) const
    {
        if (! isValidModule (module))
            return *this;

        return ModuleSet (included ? (mask | bitOf (module)) : (mask & ~bitOf (module)));
    }

    constexpr bool operator== (ModuleSet other) const { return mask == other.mask; }
    constexpr bool operator!= (ModuleSet other) const { return mask != other.mask; }

private:
    static constexpr uint32_t bitOf (ModuleId module) { return uint32_t (1) << static_cast<int> (module); }
    static constexpr uint32_t allModules = (uint32_t (1) << numModules) - 1;
    static_assert (numModules <= 32, "one bit per module in a 32-bit word");

    constexpr explicit ModuleSet (uint32_t bits) : mask (bits) {}

    uint32_t mask = 0;
};
