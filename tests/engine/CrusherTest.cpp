#include "engine/Crusher.h"
#include "EngineRig.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

TEST (BitQuantiser, LandsOnTheQuarterStepGrid)
{
    struct Case
    {
        int levels;
        float in, out;
    };

    const Case cases[] = {
        { 1, 0.3f, 0.25f },
        { 1, 0.7f, 0.75f },
        { 1, -0.3f, -0.25f },
        { 1, 0.0f, -0.25f }, // the module turns this back into silence
        { 1, 1.0f, 0.75f },
        { 4, 0.3f, 0.3125f },
        { 4, 0.4f, 0.4375f },
        { 16, 0.3f, 0.3f },
        { 0, 0.3f, 0.25f }, // below 1 counts as 1
    };

    for (const auto& c : cases)
    {
        BitQuantiser q;
        q.setLevels (c.levels);
        EXPECT_EQ (q.process (c.in), c.out) << c.levels << " levels, " << c.in;
    }
}

// The chunk kernels round in four lanes without the library's floor and ceiling; every
// value must still land on exactly the bits the sample-by-sample quantiser gives.
TEST (BitQuantiser, ChunkKernelsMatchTheScalarQuantiserBitForBit)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> inputs { 0.0f, -0.0f, 1.0e-40f, -1.0e-40f, 0.3f, -0.3f, 1.0f, -1.0f, 8388607.5f, -8388607.5f, 8388608.0f, -8388609.0f, 1.0e30f, -1.0e30f, inf, -inf, std::numeric_limits<float>::quiet_NaN() };

    // Ties of the offset rounding and the edges of each step, for every level count.
    for (int s = 1; s < 16; ++s)
        for (int k = -2 * s; k <= 2 * s; ++k)
            for (float at : { (float) k / (float) s, ((float) k + 0.5f) / (float) s })
                inputs.insert (inputs.end(), { at, std::nextafter (at, -inf), std::nextafter (at, inf) });

    std::mt19937 random (7);
    std::uniform_real_distribution<float> wide (-3.0f, 3.0f);

    for (int i = 0; i < 4000; ++i)
        inputs.push_back (wide (random));

    const float offset = 1.0e-15f;
    const int num = (int) inputs.size();
    std::vector<float> out ((size_t) num);

    for (int levels = 1; levels < 16; ++levels)
    {
        Crusher::quantiseFixed (inputs.data(), levels, offset, out.data(), num);

        for (int i = 0; i < num; ++i)
            ASSERT_EQ (bitsOf (out[(size_t) i]), bitsOf (BitQuantiser::quantise (inputs[(size_t) i], levels) + offset))
                << levels << " levels, input " << inputs[(size_t) i];
    }

    // Modulated counts: fractions, counts below 1 and counts from 16 up, lane by lane.
    const float counts[] = { 1.0f, 0.5f, -3.0f, 2.99f, 7.0f, 15.99f, 16.0f, 40.0f, 12.5f };
    std::vector<float> bits ((size_t) num);

    for (int i = 0; i < num; ++i)
        bits[(size_t) i] = counts[(size_t) i % std::size (counts)];

    Crusher::quantiseVarying (inputs.data(), bits.data(), offset, out.data(), num);

    for (int i = 0; i < num; ++i)
    {
        BitQuantiser q;
        q.setLevels ((int) bits[(size_t) i]);
        ASSERT_EQ (bitsOf (out[(size_t) i]), bitsOf (q.process (inputs[(size_t) i]) + offset))
            << bits[(size_t) i] << " bits, input " << inputs[(size_t) i];
    }
}

TEST (RateReducer, HoldsEachCaptureForRateSamples)
{
    RateReducer h;
    h.setRate (3);
    h.reset();
    std::vector<float> out;

    for (float x : { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f })
        out.push_back (h.process (x));

    EXPECT_EQ (out, (std::vector<float> { 1, 1, 1, 4, 4, 4, 7 }));

    h.setRate (0); // ignored
    EXPECT_EQ (h.getPeriod(), 2);
    h.setRate (1);
    EXPECT_EQ (h.process (9.0f), 9.0f);
}

namespace
{
/** Crusher 1 fed straight from the input. */
struct CrusherRig : EngineRig
{
    CrusherRig() { params.setSource (ParamIndex::Crusher1_InputSrc, Src_Input); }

    float crush (float x)
    {
        std::vector<float> l { x }, r { x };
        block (l, r);
        return slot (Src_Crusher1);
    }
};
} // namespace

TEST (CrusherModule, BlendsTheCrushedSignalByMix)
{
    struct Case
    {
        int bits, rate;
        float mixPercent, in, out;
    };

    const Case cases[] = {
        { 16, 1, 100.0f, 0.3f, 0.3f }, // transparent
        { 16, 1, 50.0f, -0.61f, -0.61f },
        { 1, 1, 100.0f, 0.3f, 0.25f },
        { 1, 1, 100.0f, 0.7f, 0.75f },
        { 1, 1, 100.0f, -0.3f, -0.25f },
        { 1, 1, 100.0f, 0.0f, 0.0f }, // silence stays silence
        { 4, 1, 100.0f, 0.3f, 0.3125f },
        { 1, 1, 0.0f, 0.3f, 0.3f }, // Mix 0 is the input alone
    };

    for (const auto& c : cases)
    {
        CrusherRig rig;
        rig.params.set (ParamIndex::Crusher1_Bits, (float) c.bits);
        rig.params.set (ParamIndex::Crusher1_Rate, (float) c.rate);
        rig.params.setPercent (ParamIndex::Crusher1_Mix, c.mixPercent);
        EXPECT_EQ (rig.crush (c.in), c.out) << c.bits << " bits, mix " << c.mixPercent << ", " << c.in;
    }
}

TEST (CrusherModule, ScalesByInputLevelAndStopsWithoutSource)
{
    CrusherRig rig;
    rig.params.set (ParamIndex::Crusher1_Rate, 3.0f);
    rig.params.setPercent (ParamIndex::Crusher1_Mix, 100.0f);
    rig.params.setPercent (ParamIndex::Crusher1_InputLevel, 50.0f);
    rig.engine.prepare (44100.0);

    EXPECT_EQ (rig.crush (0.8f), 0.4f);
    EXPECT_EQ (rig.crush (0.6f), 0.4f); // held

    // Without a source the output is silent and the hold cycle does not move on.
    rig.params.setSource (ParamIndex::Crusher1_InputSrc, Src_None);
    EXPECT_EQ (rig.crush (0.2f), 0.0f);
    EXPECT_EQ (rig.crush (0.2f), 0.0f);
    rig.params.setSource (ParamIndex::Crusher1_InputSrc, Src_Input);
    EXPECT_EQ (rig.crush (0.2f), 0.4f); // third sample of the cycle
    EXPECT_EQ (rig.crush (0.2f), 0.1f); // next capture
}
