/*
 * Tests MorphFilter's coefficients, its morph blend of four outputs and its recovery from
 * non-finite input. It then tests the engine's Filter 1 module with its source switched off and
 * during long silence, reading filter and slot state back through an EngineRig.
 */
#include "EngineRig.h"
#include "engine/Filter.h"
#include <gtest/gtest.h>
#include <limits>

TEST (MorphFilter, CoefficientsFromCutoffAndResonance)
{
    MorphFilter f;
    f.applyBlockSettings (11000.0f, 0.0f);
    // Tuning is 2 sin(π·cutoff/(3·rate)), which at 44100 Hz and 11000 Hz is 2 sin(π·11000/132300)
    // ≈ 0.51649. With no resonance, damping is 2.
    EXPECT_DOUBLE_EQ (f.getTuning(), 2.0 * std::sin (3.141592653589793 * 11000.0 / 132300.0));
    EXPECT_NEAR (f.getTuning(), 0.51649, 1.0e-5);
    EXPECT_EQ (f.getDamping(), 2.0);

    f.applyBlockSettings (11000.0f, 1.0f);
    // Full resonance is 1.4, and damping falls by that amount to 2 - 1.4 = 0.6.
    EXPECT_DOUBLE_EQ (f.getResonance(), 1.4);
    EXPECT_DOUBLE_EQ (f.getDamping(), 0.6);

    // Out-of-range cutoffs and resonances keep the previous values.
    const double tuning = f.getTuning();

    for (float hz : { 0.0f, -10.0f, 20000.0f, 25000.0f })
    {
        // Cutoffs of zero, below zero, or at or above 20000 Hz are rejected.
        f.setCutoff (hz);
        f.updateCoefficients();
        EXPECT_EQ (f.getTuning(), tuning) << hz;
    }

    // 150% would be 1.4 × 1.5 = 2.1, over the limit, so both it and -1% leave 1.4 in place.
    f.setResonancePercent (150.0f); // 2.1
    f.setResonancePercent (-1.0f);
    EXPECT_DOUBLE_EQ (f.getResonance(), 1.4);

    // A new rate recomputes the tuning at once, using 3 × 88200 = 264600.
    f.setSampleRate (88200.0);
    EXPECT_DOUBLE_EQ (f.getTuning(), 2.0 * std::sin (3.141592653589793 * 11000.0 / 264600.0));
}

TEST (MorphFilter, MorphBlendsTheFourOutputs)
{
    MorphFilter f;
    f.applyBlockSettings (2000.0f, 0.5f);

    for (int n = 0; n < 20; ++n)
        f.process (n % 5 == 0 ? 0.9f : -0.2f);

    const auto lp = (float) f.getLowpass(), bp = (float) f.getBandpass(), hp = (float) f.getHighpass(), n = (float) f.getNotch();
    // The four outputs must differ for the blend checks to tell them apart.
    ASSERT_NE (lp, bp);
    ASSERT_NE (bp, hp);
    ASSERT_NE (hp, n);

    struct Case
    {
        float morph;
        float expected;
    };

    // Morph places lowpass, bandpass, highpass and notch at 0, 1/3, 2/3 and 1 and fades linearly
    // between neighbours. Just under 1/3 the weights are 1 - 3m and 3m.
    const Case cases[] = {
        { 0.0f, lp },
        { 1.0f / 3.0f, bp },
        { 2.0f / 3.0f, hp },
        { 1.0f, n },
        { std::nextafter (1.0f / 3.0f, 0.0f), (1.0f - 3.0f * std::nextafter (1.0f / 3.0f, 0.0f)) * lp + 3.0f * std::nextafter (1.0f / 3.0f, 0.0f) * bp },
    };

    for (const auto& c : cases)
        EXPECT_EQ (f.morphOutput (c.morph), c.expected) << c.morph;

    // The midpoint of each segment is an equal blend of its two ends.
    EXPECT_NEAR (f.morphOutput (0.5f), 0.5f * (bp + hp), 1.0e-6f);
    EXPECT_NEAR (f.morphOutput (1.0f / 6.0f), 0.5f * (lp + bp), 1.0e-6f);
}

TEST (MorphFilter, NonFiniteStateIsCleared)
{
    MorphFilter f;
    f.applyBlockSettings (1000.0f, 1.0f);
    f.process (0.5f);
    // An infinite input resets the state to zero instead of carrying infinity forward.
    f.process (std::numeric_limits<float>::infinity());
    EXPECT_EQ (f.getLowpass(), 0.0);
    EXPECT_EQ (f.getBandpass(), 0.0);

    f.process (0.5f);
    EXPECT_TRUE (std::isfinite (f.morphOutput (0.5f)));
    EXPECT_NE (f.getLowpass(), 0.0);
}

TEST (FilterModule, NoSourceFreezesTheStateAndResumesFromIt)
{
    EngineRig rig;
    std::vector<float> l (300), r (300);

    for (size_t i = 0; i < l.size(); ++i)
        l[i] = r[i] = std::sin ((float) i * 0.1f);

    rig.block (l, r);
    const double kept = rig.engine.getFilter (0, 0).getLowpass();
    ASSERT_NE (kept, 0.0);

    rig.params.setSource (ParamIndex::Filter1_InputSrc, Src_None);
    std::vector<float> l2 (100, 0.7f), r2 (100, 0.7f);
    rig.block (l2, r2);
    // With no source the module outputs zero on both channels and leaves its state untouched.
    EXPECT_EQ (rig.slot (Src_Filter1, 0), 0.0f);
    EXPECT_EQ (rig.slot (Src_Filter1, 1), 0.0f);
    EXPECT_EQ (rig.engine.getFilter (0, 0).getLowpass(), kept);

    // Back on: the first step starts from the kept state.
    MorphFilter reference = rig.engine.getFilter (0, 0);
    rig.params.setSource (ParamIndex::Filter1_InputSrc, Src_Input);
    std::vector<float> l3 { 0.3f }, r3 { 0.3f };
    rig.block (l3, r3);
    // The engine adds its anti-denormal offset to the input, so the copy must add it too to match
    // exactly.
    reference.process (0.3f + rig.engine.getAntiDenormal());
    EXPECT_EQ (rig.engine.getFilter (0, 0).getLowpass(), reference.getLowpass());
}

TEST (FilterModule, SilenceDecaysToTheOffsetNotToDenormals)
{
    EngineRig rig;
    rig.params.setPercent (ParamIndex::Filter1_Resonance, 90.0f);
    std::vector<float> l (512), r (512);

    for (size_t i = 0; i < l.size(); ++i)
        l[i] = r[i] = (i % 7) < 3 ? 0.9f : -0.9f;

    rig.block (l, r);

    // Ten seconds of silence.
    for (int b = 0; b < 860; ++b)
    {
        // 860 blocks of 512 samples make 440320 samples of silence.
        std::vector<float> sl (512, 0.0f), sr (512, 0.0f);
        rig.block (sl, sr);

        for (float x : sl)
            ASSERT_NE (std::fpclassify (x), FP_SUBNORMAL);
    }

    const auto& f = rig.engine.getFilter (0, 0);

    for (double v : { f.getLowpass(), f.getBandpass(), f.getHighpass(), f.getNotch() })
    {
        EXPECT_NE (std::fpclassify (v), FP_SUBNORMAL);
        // The state decays below 1e-20 without ever entering the subnormal range.
        EXPECT_LT (std::abs (v), 1.0e-20);
    }

    EXPECT_NE (f.getBandpass(), 0.0); // held up by the offset
}
