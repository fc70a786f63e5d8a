/*
 * Finds, for every stepped parameter in the table, the smallest normalised value that selects each
 * of its steps. All functions here read one set of parameter records, set up once from the table.
 * everyStepValue searches for each step's value, and stepRounds regroups that list into rounds.
 * stepSelectedBy and defaultValueOf read the same records, and throughSixDigits copies how a host
 * stores a value as text.
 */
#include "StepValues.h"
#include "../../src/params/ParameterTable.h"
#include "../../src/params/PluginParameter.h"
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
/** The parameter records of a fresh plug-in: ranges and curves from the table. */
const PluginParameter& recordOf (int index)
{
    // Built on the first call and shared by every later one; index must lie in 0 to numParameters
    // - 1.
    static const auto records = []
    {
        auto all = std::make_unique<std::array<PluginParameter, ParameterTable::numParameters>>();

        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const auto& spec = ParameterTable::spec (i);
            (*all)[(size_t) i].setup (spec);
        }

        return all;
    }();

    return (*records)[(size_t) index];
}

float fromBits (uint32_t bits)
{
    float v;
    std::memcpy (&v, &bits, sizeof v);
    return v;
}
} // namespace

int stepSelectedBy (int index, float normalised)
{
    // The cast truncates toward zero, so a real value of 2.99 selects step 2.
    return (int) recordOf (index).toReal (normalised);
}

std::vector<StepValue> everyStepValue()
{
    std::vector<StepValue> steps;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& spec = ParameterTable::spec (i);

        if (! spec.isStepped())
            continue;

        const auto& record = recordOf (i);

        for (int k = (int) spec.minValue; k <= (int) spec.maxValue; ++k)
        {
            // Non-negative floats order as their bits: search the bits of 0 to 1.
            uint32_t low = 0, high = 0x3f800000;

            // Lower-bound search: stops at the first bits whose real value reaches k, or at the
            // bits of 1 if none does.
            while (low < high)
            {
                const uint32_t middle = low + (high - low) / 2;

                if ((int) record.toReal (fromBits (middle)) >= k)
                    high = middle;
                else
                    low = middle + 1;
            }

            steps.push_back ({ i, spec.name, k, fromBits (low) });
        }
    }

    return steps;
}

float throughSixDigits (float value)
{
    char text[32];
    // Six significant digits, so 0.123456789 comes back as 0.123457.
    std::snprintf (text, sizeof text, "%.6g", (double) value);
    return (float) std::strtod (text, nullptr);
}

float defaultValueOf (int index)
{
    return recordOf (index).getDefaultNormalised();
}

std::vector<std::vector<StepValue>> stepRounds()
{
    std::vector<std::vector<StepValue>> rounds;
    int lastIndex = -1;
    size_t round = 0;

    for (const auto& s : everyStepValue())
    {
        // Steps arrive grouped by index, so a new index restarts at round 0; three steps fill
        // rounds 0, 1 and 2.
        round = s.index == lastIndex ? round + 1 : 0;
        lastIndex = s.index;

        if (round == rounds.size())
            rounds.emplace_back();

        rounds[round].push_back (s);
    }

    return rounds;
}
