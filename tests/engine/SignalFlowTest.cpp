/*
 * Drives the engine held by EngineRig to check the signal routing sample by sample. It covers
 * which value a reader hears and when, how a self-feeding Mixer and a square-LFO Multiplier shape
 * the signal, and how the output stage applies gain and the dry/wet blend. It also checks that
 * empty blocks and extra host channels are left alone. Most tests patch a fresh rig, route one
 * source to the output with listenTo, and compare the output with values computed in the same
 * float steps, so equality is exact.
 */
#include "EngineRig.h"
#include <gtest/gtest.h>

using namespace ParamIndex;

namespace
{
/** The output stage passes its wet source alone. */
void listenTo (ParameterSet& p, Source s)
{
    // The exact comparisons that use this helper expect the output to equal the chosen source
    // unchanged.
    p.setSource (Dry_Wet_InputSrc, s);
    p.setPercent (Dry_Wet, 100.0f);
    p.set (Global_Gain, 0.0f);
}

std::vector<float> rampInput (int n)
{
    std::vector<float> v;

    // The ramp starts at 0.01 and is never zero, so a copy one sample late differs both from the
    // ramp itself and from the zero before it.
    for (int i = 0; i < n; ++i)
        v.push_back (0.01f * (float) (i + 1));

    return v;
}
} // namespace

TEST (SignalFlow, DefaultPatchJoinsBothChainsInMixer1)
{
    EngineRig rig;
    std::vector<float> l (600), r (600);

    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] = std::sin ((float) i * 0.05f);
        r[i] = 0.5f * std::cos ((float) i * 0.03f);
    }

    rig.block (l, r);

    for (int c = 0; c < 2; ++c)
    {
        // Default patch: Mixer 1 holds exactly half of each Crusher, and the sources this patch
        // leaves unrouted stay at zero.
        EXPECT_EQ (rig.slot (Src_Mixer1, c), 0.5f * rig.slot (Src_Crusher1, c) + 0.5f * rig.slot (Src_Crusher2, c));
        EXPECT_NE (rig.slot (Src_Mixer1, c), 0.0f);

        for (Source s : { Src_Mixer2, Src_Mixer3, Src_Mixer4, Src_Multiplier1, Src_Multiplier2 })
            EXPECT_EQ (rig.slot (s, c), 0.0f) << s;
    }
}

TEST (SignalFlow, LaterSourcesArriveOneSampleLate)
{
    // Mixer 1 passes the input; Mixer 2 reads Mixer 1 (earlier: same sample); Mixer 3
    // reads Mixer 4 (later: previous sample); Buffer 1 reading itself hears its own
    // output one sample late.
    struct Case
    {
        Source wet;
        int delay;
    };

    for (auto c : { Case { Src_Mixer2, 0 }, Case { Src_Mixer3, 1 }, Case { Src_Mixer1, 0 } })
    {
        EngineRig rig;
        // Mix 0% makes Mixer 1 pass source A, the input, alone. mixerSourceA takes a zero-based
        // index, so 1 to 3 address Mixers 2 to 4.
        rig.params.setSource (Mixer1_SourceA, Src_Input);
        rig.params.setPercent (Mixer1_Mix, 0.0f);
        rig.params.setSource (ParamIndex::mixerSourceA (1), Src_Mixer1);
        rig.params.setSource (ParamIndex::mixerSourceA (2), Src_Mixer4);
        rig.params.setSource (ParamIndex::mixerSourceA (3), Src_Input);
        listenTo (rig.params, c.wet);

        const auto in = rampInput (50);
        const auto out = rig.runSampleBySample (in);

        // n is checked against the delay first, since n - delay on size_t would wrap below zero.
        // Before the delay, the late reader hears zero.
        for (size_t n = 0; n < in.size(); ++n)
            EXPECT_EQ (out[n], n >= (size_t) c.delay ? in[n - (size_t) c.delay] : 0.0f) << c.wet << " at " << n;
    }
}

TEST (SignalFlow, MixerReadingItselfSmoothsOnePole)
{
    EngineRig rig;
    rig.params.setSource (Mixer1_SourceA, Src_Mixer1);
    rig.params.setSource (Mixer1_SourceB, Src_Input);
    rig.params.setPercent (Mixer1_Mix, 10.0f);
    listenTo (rig.params, Src_Mixer1);

    const auto out = rig.runSampleBySample (std::vector<float> (3000, 0.5f));
    const float m = rig.params[Mixer1_Mix].getHostValue();
    float expected = 0.0f;

    // Mixer 1 hears its own previous output as source A, making a one-pole filter: y = (1 - m) y +
    // m x. With m at 0.1 and x at 0.5 this gives 0.05, 0.095, 0.1355, and after 3000 samples it
    // sits within 1e-6 of 0.5.
    for (size_t n = 0; n < 20; ++n)
    {
        expected = (1.0f - m) * expected + m * 0.5f;
        EXPECT_EQ (out[n], expected) << n;
    }

    EXPECT_NEAR (out.back(), 0.5f, 1.0e-6f);
}

TEST (SignalFlow, MultiplierWithSquareLfoFlipsTheSign)
{
    EngineRig rig;
    rig.params.setSource (Multiplier1_SourceA, Src_Input);
    rig.params.setSource (Multiplier1_SourceB, Src_Lfo1);
    rig.params.set (lfoWave (0), (float) Lfo::square);
    rig.params.set (lfoRate (0), 40.0f);
    rig.params.set (lfoRateMultiply (0), 1.0f);
    listenTo (rig.params, Src_Multiplier1);

    // A separate Lfo, stepped once per sample in lockstep with the engine, predicts each sign. Its
    // frequency is the one the test expects these rate settings to give.
    Lfo reference;
    reference.setWave (Lfo::square);
    reference.setFrequency (4000.0f);
    reference.updateIncrement();

    const auto in = rampInput (100);
    const auto out = rig.runSampleBySample (in);
    int flips = 0;

    for (size_t n = 0; n < in.size(); ++n)
    {
        const float sign = reference.step();
        EXPECT_EQ (out[n], sign * in[n]) << n;
        // The ramp is positive, so the output's sign follows the LFO. More than ten sign changes
        // in 100 samples shows the wave really alternates, rather than a constant sign passing the
        // equality.
        flips += n > 0 && (out[n] > 0.0f) != (out[n - 1] > 0.0f) ? 1 : 0;
    }

    EXPECT_GT (flips, 10);
}

TEST (SignalFlow, BufferFedByItselfHearsItsPreviousOutput)
{
    EngineRig rig;
    rig.params.setSource (Buffer1_InputSrc, Src_Buffer1);
    rig.params.set (Buffer1_Repeats, 1.0f); // records all the time
    listenTo (rig.params, Src_Buffer1);
    const auto out = rig.runSampleBySample (rampInput (10));

    for (float x : out)
        EXPECT_EQ (x, 0.0f); // silence circulates; nothing else enters
}

TEST (OutputStage, GainAndBlend)
{
    Output::Stage stage;

    struct GainCase
    {
        float db, gain;
    };

    // Each expected gain is 10^(dB/20), compared exactly; -100 dB gives exactly zero rather than a
    // tiny gain.
    for (auto c : { GainCase { 0.0f, 1.0f }, GainCase { 6.0f, std::pow (10.0f, 0.3f) }, GainCase { -70.0f, std::pow (10.0f, -3.5f) }, GainCase { -100.0f, 0.0f } })
    {
        stage.setGainDb (c.db);
        EXPECT_EQ (stage.getGain(), c.gain) << c.db;
    }

    // These pin the expected values to known magnitudes, so the exact checks cannot pass with the
    // same wrong formula on both sides.
    EXPECT_NEAR (std::pow (10.0f, 0.3f), 1.9953f, 1.0e-4f);
    EXPECT_NEAR (std::pow (10.0f, -3.5f), 0.000316f, 1.0e-6f);

    struct Case
    {
        float dryWet;
        Source wet;
        float level, in, out;
    };

    // Outputs before global gain. Dry/wet 50 with no wet source gives half of the dry 0.4, which
    // is 0.2; a level of 50 halves the wet input.
    const Case cases[] = {
        { 0.0f, Src_Mixer1, 100.0f, 0.4f, 0.4f }, // dry alone
        { 100.0f, Src_None, 100.0f, 0.4f, 0.0f }, // no wet source
        { 100.0f, Src_Input, 50.0f, 0.4f, 0.2f }, // half the input
        { 50.0f, Src_None, 100.0f, 0.4f, 0.2f },
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.params.set (Global_Gain, 0.0f);
        rig.params.setPercent (Dry_Wet, c.dryWet);
        rig.params.setSource (Dry_Wet_InputSrc, c.wet);
        rig.params.setPercent (Dry_Wet_InputLevel, c.level);
        // The gain is derived from the parameter's real value as 10^(dB/20) instead of assuming 0
        // dB.
        const float gain = std::pow (10.0f, rig.params[Global_Gain].getRealValue() * 0.05f);
        EXPECT_EQ (rig.runSampleBySample ({ c.in })[0], gain * c.out) << c.dryWet << " " << c.wet;
    }
}

TEST (SignalFlow, EmptyBlockOnlyRefreshesSettings)
{
    EngineRig rig;
    std::vector<float> l (100, 0.3f), r (100, 0.3f);
    rig.block (l, r);
    const float phase = rig.engine.getLfo (0).getPhase();
    const float mixer = rig.slot (Src_Mixer1);

    // After a real block, an empty block must still refresh the settings, so Dry_Wet reads 0.1. It
    // must leave the LFO phase and the Mixer 1 slot as they were.
    rig.params.setPercent (Dry_Wet, 10.0f);
    std::vector<float> none, none2;
    rig.block (none, none2);
    EXPECT_EQ (rig.engine.getLfo (0).getPhase(), phase);
    EXPECT_EQ (rig.slot (Src_Mixer1), mixer);
    EXPECT_EQ (rig.engine.getSettings().normalised (Dry_Wet), 0.1f);
}

TEST (SignalFlow, ExtraHostChannelsAreNotTouched)
{
    EngineRig rig;
    std::vector<float> a (8, 0.5f), b (8, 0.5f), extra (8, 0.5f);
    float* channels[] = { a.data(), b.data(), extra.data() };
    // One beginBlock, then two process calls. With three host channels only the first two run, so
    // the third keeps its 0.5.
    rig.engine.beginBlock (120.0f);
    rig.engine.process (channels, 3, 0, 8);
    EXPECT_EQ (extra, std::vector<float> (8, 0.5f));

    // One channel: channel 0 still runs the LFOs.
    const float phase = rig.engine.getLfo (0).getPhase();
    rig.engine.process (channels, 1, 0, 8);
    EXPECT_GT (rig.engine.getLfo (0).getPhase(), phase);
}
