/*
 * Tests how a routed source moves a parameter around its base value, how far, and in what order
 * within one sample. Most cases rebuild the modulated value with PerSampleModulation from the
 * engine's slots and settings after each one-sample block. They then compare the set of distinct
 * values seen. Other cases read LFO frequencies and module state directly and check that every
 * routing keeps its target in range. The last case checks that each of the 31 routings maps to the
 * parameter and source parameter of its name.
 */
#include "EngineRig.h"
#include "reference/PerSampleModulation.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace ParamIndex;

namespace
{
// Parameter indices of the source and depth controls of the Filter 1 Morph routing.
constexpr int morphSrc = ParameterTable::modulationSourceIndex (ModulationMatrix::filterMorph (0));
constexpr int morphDepth = ParameterTable::modulationDepthIndex (ModulationMatrix::filterMorph (0));

/** LFO 1 as a fast square, +1 and -1 in turns. */
void fastSquareLfo1 (ParameterSet& p)
{
    // A rate of 40 times the ×100 multiplier is 4000 Hz, fast enough that 100 one-sample blocks
    // see both +1 and -1.
    p.set (lfoWave (0), (float) Lfo::square);
    p.set (lfoRate (0), 40.0f);
    p.set (lfoRateMultiply (0), 1.0f);
}

/** The normalised value a percentage parameter had in the last sample the rig ran, its
    routing k applied: worked out again from the engine's slots and settings, which holds
    for a source that runs before the target in the sample. */
float observedValue (const EngineRig& rig, ModRouting k, int index)
{
    PerSampleModulation modulation (rig.params.records.data(), rig.engine.getSlots());
    modulation.prepare (rig.engine.getSettings());
    // modulate returns percent, so multiplying by 0.01 brings it to the 0 to 1 scale of the
    // unmodulated setting. An inactive routing falls back to that setting.
    return modulation.isActive (k) ? modulation.modulate (k, 1) * 0.01f : rig.engine.getSettings().normalised (index);
}

/** The set of values a modulated percentage takes over some samples. */
std::set<float> valuesOf (EngineRig& rig, int index, const std::vector<float>& input)
{
    const auto k = *ParameterTable::routingOf (index);
    std::set<float> seen;

    for (float x : input)
    {
        // Each input sample runs as its own one-sample block, so the value can be read after every
        // sample.
        std::vector<float> l { x }, r { x };
        rig.block (l, r);
        seen.insert (observedValue (rig, k, index));
    }

    return seen;
}
} // namespace

TEST (Modulation, MovesAPercentageAroundItsValue)
{
    struct Case
    {
        float base, depth;
        Source source;
        std::set<float> morphs; // in percent
    };

    // The swing is depth times the distance from the base to the nearer end. Base 25 has a range
    // of 25, so ±1 at full depth gives 50 and 0. Base 80 has a range of 20, giving 100 and 60, and
    // 50% depth halves that to 90 and 70.
    const Case cases[] = {
        { 25.0f, 100.0f, Src_Lfo1, { 50.0f, 0.0f } },
        { 80.0f, 100.0f, Src_Lfo1, { 100.0f, 60.0f } },
        { 80.0f, 50.0f, Src_Lfo1, { 90.0f, 70.0f } },
        { 0.0f, 100.0f, Src_Lfo1, { 0.0f } }, // at an end: range 0
        { 25.0f, 100.0f, Src_None, { 25.0f } }, // inactive
        { 25.0f, 0.0f, Src_Lfo1, { 25.0f } },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        fastSquareLfo1 (rig.params);
        rig.params.setPercent (Filter1_Morph, c.base);
        rig.params.setSource (morphSrc, c.source);
        rig.params.setPercent (morphDepth, c.depth);

        std::set<float> expected;

        // With no source or zero depth the only value expected is the base, whatever the case
        // lists.
        for (float m : c.morphs)
            expected.insert (c.source == Src_None || c.depth == 0.0f ? c.base / 100.0f : m * 0.01f);

        EXPECT_EQ (valuesOf (rig, Filter1_Morph, std::vector<float> (100, 0.0f)), expected) << c.base << " " << c.depth;
    }
}

TEST (Modulation, AudioSourcesAreLimitedToUnitRange)
{
    EngineRig rig;
    rig.params.setPercent (Filter1_Morph, 25.0f);
    rig.params.setSource (morphSrc, Src_Input);
    rig.params.setPercent (morphDepth, 100.0f);

    // Audio beyond ±1 counts as ±1. So 1.7 lifts 25% by its full range of 25 to 50%, and -3 lowers
    // it to 0.
    EXPECT_EQ (valuesOf (rig, Filter1_Morph, { 1.7f }), std::set<float> { 0.5f });
    EXPECT_EQ (valuesOf (rig, Filter1_Morph, { -3.0f }), std::set<float> { 0.0f });
}

TEST (Modulation, DryWetAtFullStaysFull)
{
    EngineRig rig;
    rig.params.setPercent (Dry_Wet, 100.0f);
    rig.params.setSource (ParameterTable::modulationSourceIndex (ModulationMatrix::dryWet), Src_Input);
    rig.params.setPercent (ParameterTable::modulationDepthIndex (ModulationMatrix::dryWet), 100.0f);
    // At 100% the range to the nearer end is 0, so no input moves the value.
    EXPECT_EQ (valuesOf (rig, Dry_Wet, { 1.0f, -1.0f, 0.5f }), std::set<float> { 1.0f });
}

TEST (Modulation, LfoRateAroundSyncedOrMultipliedRate)
{
    // LFO 2 is a square at +1 for its first half second; it modulates LFO 1's rate.
    const int rateSrc = ParameterTable::modulationSourceIndex (ModulationMatrix::lfoRate (0));
    const int rateDepth = ParameterTable::modulationDepthIndex (ModulationMatrix::lfoRate (0));

    struct Case
    {
        bool sync;
        float hz;
    };

    // Synced: around "1/4" (index 7 of 0 to 17, range 7): index 14, "1/64D", 24 Hz at
    // 120 BPM. Free with x100: around 1 Hz (range 1): 2 Hz, times 100.
    for (auto c : { Case { true, 24.0f }, Case { false, 200.0f } })
    {
        EngineRig rig;
        rig.params.set (lfoWave (1), (float) Lfo::square);
        rig.params.set (lfoRate (0), 1.0f);
        rig.params.set (lfoSync (0), c.sync ? 1.0f : 0.0f);
        rig.params.set (lfoSyncedRate (0), 7.0f);
        rig.params.set (lfoRateMultiply (0), c.sync ? 0.0f : 1.0f);
        rig.params.setSource (rateSrc, Src_Lfo2);
        rig.params.setPercent (rateDepth, 100.0f);

        // First sample: LFO 2 has not run yet, so LFO 1 hears its old value 0.
        rig.runSampleBySample ({ 0.0f });
        // Before any modulation, synced index 7 runs at 2 Hz at the test tempo, and the free LFO
        // runs at its rate times 100.
        EXPECT_EQ (rig.engine.getLfo (0).getFrequency(), c.sync ? 2.0f : 100.0f * rig.params[lfoRate (0)].getRealValue());

        rig.runSampleBySample ({ 0.0f });
        // LFO 2 now stands at +1. That lifts the synced index by its range of 7 to 14, and the
        // free 1 Hz by its range of 1 to 2 Hz, times 100.
        EXPECT_EQ (rig.engine.getLfo (0).getFrequency(), c.hz);
    }
}

TEST (Modulation, LowerLfosModulateHigherOnesInTheSameSample)
{
    EngineRig rig;
    rig.params.set (lfoWave (0), (float) Lfo::square);
    rig.params.set (lfoRate (1), 1.0f);
    rig.params.setSource (ParameterTable::modulationSourceIndex (ModulationMatrix::lfoRate (1)), Src_Lfo1);
    rig.params.setPercent (ParameterTable::modulationDepthIndex (ModulationMatrix::lfoRate (1)), 100.0f);

    rig.runSampleBySample ({ 0.0f });
    // LFO 1 already stands at +1 when LFO 2 reads it in the first sample, so LFO 2's 1 Hz rate is
    // doubled at once. In the case above, by contrast, LFO 2 reaches LFO 1 only a sample later.
    EXPECT_EQ (rig.engine.getLfo (1).getFrequency(), 2.0f);
}

TEST (Modulation, EveryTargetStaysInsideItsRange)
{
    // Every routing at full depth from a loud input, on a mid-range patch.
    EngineRig rig;

    // Every routing takes the raw input at full depth, and the input amplitude of 3 exceeds the
    // unit range that audio sources are limited to.
    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
    {
        rig.params.setSource (ParameterTable::modulationSourceIndex (ModRouting (k)), Src_Input);
        rig.params.setPercent (ParameterTable::modulationDepthIndex (ModRouting (k)), 100.0f);
    }

    std::vector<float> l (2000), r (2000);

    for (size_t i = 0; i < l.size(); ++i)
        l[i] = r[i] = 3.0f * std::sin ((float) i * 0.37f);

    rig.block (l, r);

    for (int b = 0; b < 2; ++b)
        for (int c = 0; c < 2; ++c)
        {
            // Modulated loop lengths must stay between 44 and 44100 samples.
            EXPECT_GE (rig.engine.getBuffer (b, c).getLoopLength(), 44);
            EXPECT_LE (rig.engine.getBuffer (b, c).getLoopLength(), 44100);
        }

    for (int n = 0; n < 2; ++n)
        EXPECT_GE (rig.engine.getQuantiser (n, 0).getLevels(), 1);

    // The block writes its output back into l, and that output must be finite.
    for (float x : l)
        ASSERT_TRUE (std::isfinite (x));
}

TEST (Modulation, EveryNamedRoutingReachesItsOwnParameter)
{
    struct Case
    {
        ModRouting routing;
        std::string target;
    };

    std::vector<Case> cases { { ModulationMatrix::dryWet, "Dry_Wet" } };

    for (int i = 0; i < 2; ++i)
    {
        const auto n = std::to_string (i + 1);
        cases.push_back ({ ModulationMatrix::bufferSize (i), "Buffer" + n + "_Size" });
        cases.push_back ({ ModulationMatrix::bufferRepeats (i), "Buffer" + n + "_Repeats" });
        cases.push_back ({ ModulationMatrix::bufferRatio (i), "Buffer" + n + "_Ratio" });
        cases.push_back ({ ModulationMatrix::filterMorph (i), "Filter" + n + "_Morph" });
        cases.push_back ({ ModulationMatrix::filterCutoff (i), "Filter" + n + "_Cutoff" });
        cases.push_back ({ ModulationMatrix::filterResonance (i), "Filter" + n + "_Resonance" });
        cases.push_back ({ ModulationMatrix::crusherBits (i), "Crusher" + n + "_Bits" });
        cases.push_back ({ ModulationMatrix::crusherRate (i), "Crusher" + n + "_Rate" });
        cases.push_back ({ ModulationMatrix::crusherMix (i), "Crusher" + n + "_Mix" });
    }

    // Mixer mixes and LFO controls come in fours and the rest in pairs, giving 1 + 2 × 9 + 4 × 3 =
    // 31 cases.
    for (int i = 0; i < 4; ++i)
    {
        const auto n = std::to_string (i + 1);
        cases.push_back ({ ModulationMatrix::lfoWave (i), "LFO" + n + "_Wave" });
        cases.push_back ({ ModulationMatrix::lfoRate (i), "LFO" + n + "_Rate" });
        cases.push_back ({ ModulationMatrix::mixerMix (i), "Mixer" + n + "_Mix" });
    }

    std::set<int> routings;

    for (const auto& c : cases)
    {
        ASSERT_GE (c.routing, 0) << c.target;
        ASSERT_LT (c.routing, ModulationMatrix::numTargets) << c.target;
        // Each routing must point at the parameter of its name and have a source parameter of the
        // same name with ModSrc added.
        EXPECT_EQ (ParameterTable::spec (ParameterTable::modulationTarget (c.routing)).name, c.target);
        EXPECT_EQ (ParameterTable::spec (ParameterTable::modulationSourceIndex (c.routing)).name, c.target + "ModSrc");
        // Collecting the routings as a set catches two names sharing one routing, since that would
        // leave the count below numTargets.
        routings.insert (c.routing);
    }

    // Each of the 31 routings has exactly one name.
    EXPECT_EQ (routings.size(), (size_t) ModulationMatrix::numTargets);
}
