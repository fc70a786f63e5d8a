/*
 * Tests the LFO both on its own and as an engine module. The stand-alone Lfo is checked for its
 * phase increment in table entries per sample, tempo-synced rates, the shapes of its wave tables,
 * phase wrap-around and a replayable sample-and-hold. Through EngineRig, the tests check how the
 * Rate, Multiply and Sync parameters and the tempo set the frequency at block start, and how
 * handleNote restarts only the LFO on the note's channel.
 */
#include "engine/Lfo.h"
#include "EngineRig.h"
#include <gtest/gtest.h>
#include <limits>

TEST (Lfo, IncrementFollowsFrequencyAndSampleRate)
{
    Lfo lfo;
    lfo.setFrequency (1.0f);
    lfo.updateIncrement();
    // The phase runs over a 1024-entry table, so at 1 Hz it advances 1024/44100 entries per
    // sample.
    EXPECT_EQ (lfo.getIncrement(), 1024.0f / 44100.0f);

    // A negative frequency is clamped to zero instead of running the LFO backwards.
    lfo.setFrequency (-3.0f);
    EXPECT_EQ (lfo.getFrequency(), 0.0f);

    // One cycle takes 44100 steps at 1 Hz.
    lfo.setWave (Lfo::sawUp);
    lfo.setFrequency (1.0f);
    lfo.updateIncrement();
    lfo.restart();
    int wraps = 0;
    float previous = lfo.step();

    // 44100 * 5 / 2 is 110250 steps, or 2.5 cycles, so the rising saw falls back exactly twice.
    for (int n = 1; n < 44100 * 5 / 2; ++n)
    {
        const float v = lfo.step();
        wraps += v < previous ? 1 : 0;
        previous = v;
    }

    EXPECT_EQ (wraps, 2);
}

TEST (Lfo, SyncedRates)
{
    struct Case
    {
        float tempo;
        int k;
        float hz;
    };

    // At 120 BPM a quarter note lasts 0.5 s, which gives 2 Hz at k 7. Each index down from there
    // halves or dots the length, so k 3 (one bar) is 0.5 Hz and k 0 (eight bars) is 0.0625 Hz.
    const Case cases[] = {
        { 120.0f, 7, 2.0f }, // 1/4
        { 120.0f, 6, 1.5f }, // 1/4D
        { 120.0f, 11, 8.0f }, // 1/16
        { 120.0f, 10, 6.0f }, // 1/16D
        { 120.0f, 0, 0.0625f }, // 8 bars
        { 120.0f, 3, 0.5f }, // 1 bar
        { 120.0f, 17, 64.0f }, // 1/128
        { 0.0f, 7, 0.0f },
        { 0.0f, 0, 0.0f },
        { 0.0f, 16, 0.0f },
    };

    for (const auto& c : cases)
    {
        Lfo lfo;
        lfo.setSyncedRate (c.tempo, c.k);
        EXPECT_EQ (lfo.getFrequency(), c.hz) << c.tempo << " BPM, k " << c.k;
    }

    Lfo lfo;
    // Neither index is in range, and the check shows the frequency is still 1 Hz after both calls.
    lfo.setSyncedRate (120.0f, 18);
    lfo.setSyncedRate (120.0f, -1);
    EXPECT_EQ (lfo.getFrequency(), 1.0f);
}

TEST (Lfo, WaveTables)
{
    Lfo lfo;

    for (int j = 0; j < Lfo::tableSize; ++j)
    {
        EXPECT_EQ (lfo.tableValue (Lfo::square, j), j < 512 ? 1.0f : -1.0f) << j;

        for (int w = 0; w < Lfo::numWaves; ++w)
        {
            EXPECT_GE (lfo.tableValue (w, j), -1.0f);
            EXPECT_LE (lfo.tableValue (w, j), 1.0f);
        }
    }

    EXPECT_EQ (lfo.tableValue (Lfo::sine, 0), 0.0f);
    EXPECT_NEAR (lfo.tableValue (Lfo::sine, 256), 1.0f, 1.0e-6f);
    EXPECT_EQ (lfo.tableValue (Lfo::sawUp, 0), -1.0f);
    EXPECT_EQ (lfo.tableValue (Lfo::sawUp, 512), 0.0f);
    EXPECT_EQ (lfo.tableValue (Lfo::sawDown, 0), 1.0f);
    EXPECT_EQ (lfo.tableValue (Lfo::triangle, 0), -1.0f);
    EXPECT_EQ (lfo.tableValue (Lfo::triangle, 512), 1.0f);
    // The triangle climbs from -1 at entry 0 to 1 at entry 512 and then falls by 1/256 per entry,
    // so entry 1023 is -1 + 1/256.
    EXPECT_EQ (lfo.tableValue (Lfo::triangle, 1023), -0.99609375f);
}

TEST (Lfo, RestartedSampleAndHoldReplaysItsValues)
{
    Lfo lfo;
    lfo.setWave (Lfo::sampleAndHold);
    // At 3000 Hz the phase moves about 69.7 entries per sample, so 200 steps pass through many
    // held values.
    lfo.setFrequency (3000.0f);
    lfo.updateIncrement();

    auto run = [&lfo]
    {
        lfo.restart();
        std::vector<float> v;

        for (int n = 0; n < 200; ++n)
            v.push_back (lfo.step());

        return v;
    };

    const auto first = run();
    // The first step after a restart returns table entry 1, not entry 0.
    EXPECT_EQ (first[0], lfo.tableValue (Lfo::sampleAndHold, 1));
    EXPECT_EQ (run(), first);
}

TEST (Lfo, PhaseStaysInTheTableAtAnyFrequency)
{
    // At 1000 Hz a 4000 Hz LFO advances four tables per step.
    for (float hz : { 1000.0f, 4000.0f, 123456.0f, std::numeric_limits<float>::infinity() })
    {
        Lfo lfo;
        lfo.setSampleRate (1000.0);
        // With a 1000 Hz sample rate, 4000 Hz gives an increment of 4096, which is four whole
        // tables per step. Infinity checks that the wrap still keeps the phase inside the table.
        lfo.setFrequency (hz);
        lfo.updateIncrement();
        lfo.setWave (Lfo::sawUp);

        for (int n = 0; n < 1000; ++n)
        {
            lfo.step();
            ASSERT_GE (lfo.getPhase(), 0.0f) << hz;
            ASSERT_LT (lfo.getPhase(), 1024.0f) << hz;
        }
    }
}

TEST (LfoModule, BaseSettingsFromParameters)
{
    struct Case
    {
        float rate;
        bool multiply, sync;
        int synced;
        float tempo, hz;
    };

    const Case cases[] = {
        { 1.0f, false, false, 11, 120.0f, -1.0f }, // -1: the Rate parameter's own value
        { 40.0f, true, false, 11, 120.0f, 4000.0f },
        { 1.0f, false, true, 7, 120.0f, 2.0f },
        { 1.0f, false, true, 6, 120.0f, 1.5f },
        { 1.0f, true, true, 7, 0.0f, 0.0f }, // no tempo: synced LFOs stand still
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.params.set (ParamIndex::lfoRate (1), c.rate);
        rig.params.set (ParamIndex::lfoRateMultiply (1), c.multiply ? 1.0f : 0.0f);
        rig.params.set (ParamIndex::lfoSync (1), c.sync ? 1.0f : 0.0f);
        rig.params.set (ParamIndex::lfoSyncedRate (1), (float) c.synced);
        rig.tempo = c.tempo;
        std::vector<float> l (1), r (1);
        rig.block (l, r);
        const float expected = c.hz < 0.0f ? rig.params[ParamIndex::lfoRate (1)].getRealValue() : c.hz;
        EXPECT_EQ (rig.engine.getLfo (1).getFrequency(), expected) << c.rate << " " << c.multiply << " " << c.sync << " " << c.synced;
    }
}

TEST (LfoModule, NotesRestartTheirOwnLfoOnce)
{
    EngineRig rig;

    // All four LFOs use the rising saw, so a restarted phase of 0 can be told apart from a running
    // one and maps to a known output of -1.
    for (int n = 0; n < 4; ++n)
        rig.params.set (ParamIndex::lfoWave (n), (float) Lfo::sawUp);

    std::vector<float> l (1000), r (1000);
    rig.block (l, r);
    const float lfo1Phase = rig.engine.getLfo (0).getPhase();

    // The channel index is zero-based, so channel 1 drives LFO 2, and LFO 1 has to keep its phase.
    rig.engine.handleNote (1, 60, 100, true); // MIDI channel 2
    EXPECT_EQ (rig.engine.getLfo (1).getPhase(), 0.0f);
    EXPECT_EQ (rig.engine.getLfo (0).getPhase(), lfo1Phase);
    EXPECT_EQ (rig.engine.getHeldNote (1), 60);

    std::vector<float> one (1), other (1);
    rig.block (one, other);
    EXPECT_EQ (rig.slot (Src_Lfo2), -1.0f); // entry 0 of the rising saw

    struct Step
    {
        int note, velocity;
        bool on, restarts;
        int held;
    };

    const Step steps[] = {
        { 60, 90, true, false, 60 }, // the held note again
        { 62, 90, true, true, 62 }, // another note
        { 99, 0, false, false, -1 }, // any note-off releases
        { 62, 90, true, true, 62 },
        { 62, 0, true, false, -1 }, // velocity 0 is a note-off
        { 62, 90, true, true, 62 },
    };

    for (const auto& s : steps)
    {
        // Running ten samples before each note moves the phase off 0, so a phase of exactly 0
        // afterwards means the note restarted the LFO.
        std::vector<float> a (10), b (10);
        rig.block (a, b);
        rig.engine.handleNote (1, s.note, s.velocity, s.on);
        EXPECT_EQ (rig.engine.getLfo (1).getPhase() == 0.0f, s.restarts) << s.note << " " << s.velocity;
        // A held note of -1 means no note is held.
        EXPECT_EQ (rig.engine.getHeldNote (1), s.held);
    }
}
