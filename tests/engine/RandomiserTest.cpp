#include "engine/Randomiser.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
using Values = std::map<int, float>;

/** What one run with this seed hands out, parameter by parameter, and what a second run
    right after it hands out: the second shows where the first left the generator. */
std::pair<Values, Values> twoRuns (int64_t seed, ModuleSet kept)
{
    Randomiser randomiser;
    randomiser.setSeed (seed);
    Values first, second;
    randomiser.run ([&] (int i, float x)
                    { first[i] = x; },
                    kept);
    randomiser.run ([&] (int i, float x)
                    { second[i] = x; },
                    kept);
    return { first, second };
}

Values without (const Values& values, ModuleSet kept)
{
    Values rest;

    for (const auto& [index, value] : values)
        if (! kept.contains (ParameterTable::spec (index).moduleId))
            rest[index] = value;

    return rest;
}
} // namespace

TEST (Randomiser, KeptModulesAreLeftAloneAndTheOthersGetTheirUsualDraws)
{
    const auto lfos = ModuleSet().with (ModuleId::lfo1).with (ModuleId::lfo2).with (ModuleId::lfo3).with (ModuleId::lfo4);

    struct Case
    {
        const char* name;
        ModuleSet kept;
    };

    const Case cases[] = {
        { "nothing kept", {} },
        { "the first and the last module with draws", ModuleSet().with (ModuleId::buffer1).with (ModuleId::mixer4) },
        { "Output: Dry/Wet kept, Gain never drawn", ModuleSet().with (ModuleId::output) },
        // A wave's second draw, made only above 0.8, is still made for a kept LFO.
        { "every LFO", lfos },
        { "a module without draws", ModuleSet().with (ModuleId::multiplier1) },
        { "every module", ModuleSet::fromBits (0xffffffffu) },
    };

    int keptWavesAbove08 = 0;

    for (int64_t seed = 1; seed <= 40; ++seed)
    {
        const auto reference = twoRuns (seed, {});
        ASSERT_EQ (reference.first.size(), 35u);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.name) + ", seed " + std::to_string (seed));
            const auto kept = twoRuns (seed, c.kept);
            EXPECT_EQ (kept.first, without (reference.first, c.kept));
            EXPECT_EQ (kept.second, without (reference.second, c.kept));
        }

        for (int lfo = 0; lfo < ParamIndex::numLfos; ++lfo)
            keptWavesAbove08 += reference.first.at (ParamIndex::lfoWave (lfo)) > 0.8f ? 1 : 0;
    }

    // The seeds above do reach the wave's second draw.
    EXPECT_GT (keptWavesAbove08, 0);
}
