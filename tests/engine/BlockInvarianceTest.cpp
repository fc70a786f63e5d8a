#include "EngineRig.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace ParamIndex;

namespace
{
/** Every module fed, every Mixer and Multiplier in use, all 31 modulations from the LFOs. */
void fullPatch (ParameterSet& p)
{
    for (int n = 0; n < 4; ++n)
    {
        p.set (lfoWave (n), (float) (n + 1));
        p.set (lfoRate (n), 3.0f + (float) n);
    }

    p.set (lfoSync (3), 1.0f);
    p.set (lfoSyncedRate (3), 9.0f);
    p.setPercent (Filter1_Morph, 40.0f);
    p.setPercent (Filter2_Morph, 70.0f);
    p.setPercent (Filter1_Resonance, 60.0f);
    // The quantisers stay open (their Bits modulation is then inert): a silent stretch
    // carries only the anti-denormal offset, whose sign flips with every block, and a
    // quantiser turns that sign into a whole quarter step.
    p.set (Crusher1_Bits, 16.0f);
    p.set (Crusher2_Bits, 16.0f);
    p.set (Crusher2_Rate, 3.0f);
    p.setPercent (Crusher1_Mix, 50.0f);
    p.setPercent (Crusher2_Mix, 50.0f);
    p.setSource (Crusher2_InputSrc, Src_Buffer1);

    for (int m = 0; m < 4; ++m)
    {
        p.setSource (mixerSourceA (m), (Source) (Src_Buffer1 + m));
        p.setSource (mixerSourceB (m), (Source) (Src_Crusher1 + (m % 2)));
        p.setPercent (mixerMix (m), 30.0f + 10.0f * (float) m);
    }

    p.setSource (Multiplier1_SourceA, Src_Mixer2);
    p.setSource (Multiplier1_SourceB, Src_Lfo1);
    p.setSource (Multiplier2_SourceA, Src_Mixer3);
    p.setSource (Multiplier2_SourceB, Src_Multiplier1);
    p.setSource (Dry_Wet_InputSrc, Src_Multiplier2);

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
    {
        p.setSource (ParameterTable::modulationSourceIndex (ModRouting (k)), (Source) (Src_Lfo1 + k % 4));
        p.setPercent (ParameterTable::modulationDepthIndex (ModRouting (k)), 20.0f + (float) (k % 5) * 15.0f);
    }
}

std::vector<float> noise (size_t n, unsigned seed)
{
    std::mt19937 gen (seed);
    std::uniform_real_distribution<float> dist (0.05f, 0.9f);
    std::vector<float> v;

    for (size_t i = 0; i < n; ++i)
        v.push_back ((i % 2 ? -1.0f : 1.0f) * dist (gen));

    return v;
}

/** Runs the whole input in blocks of the given sizes, cycling through them. */
std::pair<std::vector<float>, std::vector<float>> render (const std::vector<int>& sizes, const std::vector<float>& left, const std::vector<float>& right)
{
    EngineRig rig;
    fullPatch (rig.params);
    auto l = left, r = right;
    size_t done = 0;

    for (size_t b = 0; done < l.size(); ++b)
    {
        const int n = std::min (sizes[b % sizes.size()], (int) (l.size() - done));
        rig.block (l, r, (int) done, n);
        done += (size_t) n;
    }

    return { l, r };
}
} // namespace

TEST (BlockInvariance, OutputIsTheSameForEveryBlockSize)
{
    const auto left = noise (20000, 1), right = noise (20000, 2);
    const auto reference = render ({ 4096 }, left, right);

    std::mt19937 gen (7);
    std::uniform_int_distribution<int> size (0, 700);
    std::vector<int> mixed;

    for (int i = 0; i < 200; ++i)
        mixed.push_back (size (gen));

    for (const auto& sizes : std::vector<std::vector<int>> { { 1 }, { 7 }, { 64 }, { 512 }, mixed })
    {
        const auto out = render (sizes, left, right);
        EXPECT_EQ (out.first, reference.first) << "first block size " << sizes[0];
        EXPECT_EQ (out.second, reference.second) << "first block size " << sizes[0];
    }

    for (float x : reference.first)
        ASSERT_TRUE (std::isfinite (x));
}

TEST (NonFinite, InputBurstLeavesCleanOutputBehind)
{
    auto left = noise (8000, 3), right = noise (8000, 4);
    auto cleanLeft = left, cleanRight = right;
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    for (size_t i = 3000; i < 3300; ++i)
    {
        left[i] = bad[i % 3];
        right[i] = bad[(i + 1) % 3];
        cleanLeft[i] = cleanRight[i] = 0.0f;
    }

    const auto out = render ({ 512 }, left, right);
    const auto clean = render ({ 512 }, cleanLeft, cleanRight);

    for (size_t i = 0; i < out.first.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (out.first[i]) && std::isfinite (out.second[i])) << i;
    }

    // A non-finite input sample acts as silence, so the run matches one with silence there.
    EXPECT_EQ (out.first, clean.first);
    EXPECT_EQ (out.second, clean.second);
}

TEST (NonFinite, RunawayFeedbackNeverReachesTheHost)
{
    // Mixer 1 feeds Multiplier 1, which squares it and feeds it back: the loop grows past
    // the float range within a few samples, again and again.
    EngineRig rig;
    rig.params.setSource (Mixer1_SourceA, Src_Input);
    rig.params.setSource (Mixer1_SourceB, Src_Multiplier1);
    rig.params.setPercent (Mixer1_Mix, 50.0f);
    rig.params.setSource (Multiplier1_SourceA, Src_Mixer1);
    rig.params.setSource (Multiplier1_SourceB, Src_Mixer1);
    rig.params.setSource (Filter1_InputSrc, Src_Multiplier1);
    rig.params.setSource (Crusher2_InputSrc, Src_Multiplier1);
    rig.params.setSource (Dry_Wet_InputSrc, Src_Multiplier1);
    rig.params.setPercent (Dry_Wet, 100.0f);

    std::vector<float> l (2000, 10.0f), r (2000, 10.0f);
    rig.block (l, r);

    for (float x : l)
        ASSERT_TRUE (std::isfinite (x));

    EXPECT_TRUE (std::isfinite (rig.engine.getFilter (0, 0).getLowpass()));

    // Once the input is tame again, the patch settles to finite, non-zero values.
    rig.params.setPercent (Mixer1_Mix, 0.0f);
    std::vector<float> l2 (100, 0.5f), r2 (100, 0.5f);
    rig.block (l2, r2);
    EXPECT_EQ (l2.back(), 0.25f * std::pow (10.0f, rig.params[Global_Gain].getRealValue() * 0.05f));
}
