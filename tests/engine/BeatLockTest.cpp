#include "EngineRig.h"
#include "params/NoteLength.h"
#include <gtest/gtest.h>
#include <optional>

using namespace ParamIndex;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
/** Exact but for the anti-denormal offset, whose sign alternates with the blocks: a silent
    sample recorded in one block and played in another comes out as +-2e-25. */
constexpr float exact = 1.0e-20f;
/** Within one step of a wave table, on a signal of at most 0.5. */
constexpr float nearly = 3.0e-3f;

/** Samples per quarter note at a tempo. */
double samplesPerQuarter (float tempo) { return sampleRate * 60.0 / (double) tempo; }

/** The output stage passes its wet source alone. */
void listenTo (ParameterSet& p, Source s)
{
    p.setSource (Dry_Wet_InputSrc, s);
    p.setPercent (Dry_Wet, 100.0f);
    p.set (Global_Gain, 0.0f);
}

void setBuffer (ParameterSet& p, float sizeMs, int repeats, float ratio)
{
    p.set (Buffer1_Size, sizeMs);
    p.set (Buffer1_Repeats, (float) repeats);
    p.set (Buffer1_Ratio, ratio);
}

void setSyncedLfo (ParameterSet& p, int wave, int syncedRate)
{
    p.set (LFO1_Wave, (float) wave);
    p.set (LFO1_Sync, 1.0f);
    p.set (LFO1_SyncedRate, (float) syncedRate);
}

/** Noise in -0.5 to 0.5 from a fixed seed. */
std::vector<float> noise (int n, uint32_t seed)
{
    std::vector<float> v ((size_t) n);

    for (auto& x : v)
    {
        seed = seed * 1664525u + 1013904223u;
        x = (float) (seed >> 8) / 16777216.0f - 0.5f;
    }

    return v;
}

/** A host playing: the input (both channels) runs in blocks, its sample 0 at song sample
    firstSongSample; each block starts at its song position when locked, without one
    otherwise. Channel 0's output. */
std::vector<float> play (EngineRig& rig, const std::vector<float>& input, long long firstSongSample, bool locked, int block = blockSize)
{
    std::vector<float> left (input), right (input);

    for (int start = 0; start < (int) input.size(); start += block)
    {
        const int num = std::min (block, (int) input.size() - start);
        float* channels[] = { left.data() + start, right.data() + start };
        rig.engine.flipAntiDenormal();

        if (locked)
            rig.engine.beginBlock (rig.tempo, (double) (firstSongSample + start) / samplesPerQuarter (rig.tempo));
        else
            rig.engine.beginBlock (rig.tempo);

        rig.engine.process (channels, 2, 0, num);
    }

    return left;
}

/** Silence from firstSongSample up to song sample p, then the tune. */
std::vector<float> silenceThen (const std::vector<float>& tune, long long firstSongSample, long long p)
{
    std::vector<float> v ((size_t) (p - firstSongSample), 0.0f);
    v.insert (v.end(), tune.begin(), tune.end());
    return v;
}

/** How many samples of a and b differ by more than the tolerance. */
int countDifferences (const std::vector<float>& a, const std::vector<float>& b, float tolerance)
{
    int n = 0;

    for (size_t i = 0; i < a.size(); ++i)
        n += std::abs (a[i] - b[i]) > tolerance ? 1 : 0;

    return n;
}

std::vector<float> tail (const std::vector<float>& v, size_t from) { return { v.begin() + (long) from, v.end() }; }

struct Patch
{
    const char* name;
    float sizeMs;
    int repeats;
    float ratio;
    std::optional<int> lfoWave, lfoSyncedRate; // with an LFO: Buffer 1 times LFO 1
};

void apply (ParameterSet& p, const Patch& patch)
{
    setBuffer (p, patch.sizeMs, patch.repeats, patch.ratio);

    if (patch.lfoWave.has_value())
    {
        setSyncedLfo (p, *patch.lfoWave, *patch.lfoSyncedRate);
        p.setSource (Multiplier1_SourceA, Src_Buffer1);
        p.setSource (Multiplier1_SourceB, Src_Lfo1);
        listenTo (p, Src_Multiplier1);
    }
    else
    {
        listenTo (p, Src_Buffer1);
    }
}

const Patch patches[] = {
    // At 120 BPM 250 ms is an eighth note, 125 ms a sixteenth; 173 and 333 ms are off the grid.
    { "eighth, once", 250.0f, 1, 1.0f, {}, {} },
    { "eighth, four times", 250.0f, 4, 1.0f, {}, {} },
    { "sixteenth, twice, octave up", 125.0f, 2, 2.0f, {}, {} },
    { "eighth, three times, backwards", 250.0f, 3, -1.0f, {}, {} },
    { "173 ms, four times", 173.0f, 4, 1.0f, {}, {} },
    { "333 ms, twice, backwards", 333.0f, 2, -1.0f, {}, {} },
    { "97 ms, five times, octave up", 97.0f, 5, 2.0f, {}, {} },
    { "eighth, three times, half speed", 250.0f, 3, 0.5f, {}, {} },
    // LFO 1 synced, times a Buffer that passes its input through.
    { "sine 1/4", 1000.0f, 1, 1.0f, Lfo::sine, 7 },
    { "square 1/16", 1000.0f, 1, 1.0f, Lfo::square, 11 },
    { "saw 1/8D", 1000.0f, 1, 1.0f, Lfo::sawUp, 8 },
    { "triangle 1 bar", 1000.0f, 1, 1.0f, Lfo::triangle, 3 },
    { "sample and hold 1/8", 1000.0f, 1, 1.0f, Lfo::sampleAndHold, 9 },
    { "square 1/16 on a stutter", 250.0f, 4, 1.0f, Lfo::square, 11 },
};
} // namespace

// The same input at song position p comes out the same from p on, however early playback
// started and wherever the blocks fall: exactly for the Buffers (silence before p leaves
// nothing else), and within a table step but for a rare sample for the LFOs, whose phase runs in single
// precision within a block and is set afresh at each block start. Unlocked, the start
// shows.
TEST (BeatLock, SameOutputFromTheSongPositionHoweverEarlyPlaybackStarted)
{
    const long long p = 1000003; // song samples, on no grid
    const auto tune = noise (66150, 7);
    const long long earlier[] = { 3 * blockSize + 17, 44100 + 123, 100000 };

    for (const auto& patch : patches)
    {
        SCOPED_TRACE (patch.name);
        std::vector<std::vector<float>> locked, unlocked;

        for (const auto before : earlier)
        {
            for (const bool lock : { true, false })
            {
                EngineRig rig;
                rig.engine.seedRandomTables (11);
                apply (rig.params, patch);
                const auto out = play (rig, silenceThen (tune, p - before, p), p - before, lock);
                (lock ? locked : unlocked).push_back (tail (out, (size_t) before));
            }
        }

        for (size_t k = 1; k < locked.size(); ++k)
        {
            if (patch.lfoWave.has_value())
                EXPECT_LE (countDifferences (locked[0], locked[k], nearly), (int) tune.size() / 1000) << "start " << k;
            else
                EXPECT_EQ (countDifferences (locked[0], locked[k], exact), 0) << "start " << k;
        }

        // A Buffer that records all the time and passes its input through shows no start.
        if (patch.lfoWave.has_value() || patch.repeats > 1 || patch.ratio != 1.0f)
            EXPECT_GT (countDifferences (unlocked[0], unlocked[1], 1.0e-4f), (int) tune.size() / 10);
    }
}

// A Buffer records at every multiple of its span counted from song position 0, and its
// read head is in step: at 120 BPM an eighth-note slice repeated twice gives each quarter
// note's first eighth live and its second eighth again, wherever playback started.
TEST (BeatLock, SlicesStartOnTheSpanGridFromSongPositionZero)
{
    struct Case
    {
        long long firstSongSample;
        int repeats;
        float ratio;
    };

    const Case cases[] = { { 30001, 2, 1.0f }, { -70000, 2, 1.0f }, { 5, 4, 1.0f }, { 123457, 3, -1.0f } };
    const int slice = 11025; // 250 ms

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.firstSongSample);
        EngineRig rig;
        setBuffer (rig.params, 250.0f, c.repeats, c.ratio);
        listenTo (rig.params, Src_Buffer1);
        const auto in = noise (200000, 3);
        const auto out = play (rig, in, c.firstSongSample, true);
        const long long span = (long long) slice * c.repeats;
        const auto placeInSpan = [span] (long long song)
        { return (int) (((song % span) + span) % span); };
        const int startPlace = placeInSpan (c.firstSongSample);
        const long long firstSpan = c.firstSongSample + (startPlace == 0 ? 0 : span - startPlace);
        int wrong = 0, checked = 0;

        for (size_t i = 0; i < out.size(); ++i)
        {
            const long long song = c.firstSongSample + (long long) i;
            const int t = placeInSpan (song);

            // Backwards while recording, the head reads what the span before left.
            if (song < firstSpan || (c.ratio < 0.0f && t < slice))
                continue;

            const auto recordedAt = (size_t) (song - t - c.firstSongSample); // the span's first sample
            float expected;

            if (c.ratio > 0.0f)
                expected = t < slice ? in[i] : in[recordedAt + (size_t) (t % slice)];
            else
                expected = in[recordedAt + (size_t) ((slice - t % slice) % slice)];

            wrong += std::abs (out[i] - expected) > 1.0e-6f ? 1 : 0;
            ++checked;
        }

        EXPECT_GT (checked, 100000);
        EXPECT_EQ (wrong, 0);
    }
}

// A Size that the caption's note menu sets (1 + 0.999 times the note's milliseconds, of
// which the Buffer plays whole milliseconds) is taken as the note: a recording starts on
// every note of the span however far into the song, at any tempo, where whole
// milliseconds would drift by hundreds of milliseconds in a thousand beats. A Size that
// is no menu note keeps its milliseconds.
TEST (BeatLock, NoteLengthSlicesStayOnTheBeatAtAnyTempo)
{
    for (const float tempo : { 128.0f, 120.0f, 97.0f, 140.0f })
    {
        SCOPED_TRACE (tempo);
        EngineRig rig;
        rig.tempo = tempo;
        rig.params[Buffer1_Size].setNormalised (*NoteLength::bufferSizeValue (tempo, 9, 1.0f)); // 1/8
        rig.params.set (Buffer1_Repeats, 2.0f); // a quarter note's span
        listenTo (rig.params, Src_Buffer1);
        const auto& buffer = rig.engine.getBuffer (0, 0);
        const double quarter = samplesPerQuarter (tempo);
        std::vector<float> l (blockSize, 0.1f), r (blockSize, 0.1f);

        for (const double beat : { 1000.0, 1001.0, 2345.0, -17.0, 1000.5 })
        {
            float* channels[] = { l.data(), r.data() };
            rig.engine.beginBlock (tempo, beat);
            const double expected = beat == std::floor (beat) ? 0.0 : quarter / 2.0;
            EXPECT_LE (std::abs (buffer.getCounter() - expected), 0.5) << beat;
            EXPECT_EQ (buffer.getLoopLength(), (int) (quarter / 2.0)) << beat;
            EXPECT_EQ (buffer.isCaptured(), beat != std::floor (beat)) << beat;
            rig.engine.process (channels, 2, 0, blockSize);
        }

        // A Size off the menu's notes plays its whole milliseconds.
        rig.params.set (Buffer1_Size, 173.0f);
        rig.engine.beginBlock (tempo, 1000.0);
        EXPECT_EQ (buffer.getLoopLength(), (int) (173 * 44.1));
    }
}

// A synced LFO starts each block at the point of its wave that the song position gives:
// the position in its own period, the same at any tempo; a sample-and-hold LFO holds the
// cycle's entry of its table. A free LFO keeps its phase.
TEST (BeatLock, SyncedLfoTakesItsPhaseFromTheSongPosition)
{
    struct Case
    {
        double quarterNotes;
        float tempo;
        int syncedRate;
        int wave;
        int expectedIndex; // of the table; for S&H, the entry of the random table
    };

    const Case cases[] = {
        { 1.25, 120.0f, 7, Lfo::sawUp, 256 }, // 1/4: a quarter into the beat
        { 2.5, 120.0f, 3, Lfo::sawUp, 640 }, // 1 bar: 2.5 of 4
        { -0.5, 120.0f, 7, Lfo::sawUp, 512 }, // before the song: half a beat to go
        { 1.0, 120.0f, 6, Lfo::sawUp, 768 }, // 1/4D: a period of 4/3
        { 1.25, 87.0f, 7, Lfo::sawUp, 256 }, // any tempo
        { 100.0625, 140.0f, 11, Lfo::square, 256 }, // 1/16
        { 5.5, 120.0f, 7, Lfo::sampleAndHold, 5 }, // sixth cycle
        { -1.5, 120.0f, 7, Lfo::sampleAndHold, 1022 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.quarterNotes);
        EngineRig rig;
        rig.tempo = c.tempo;
        rig.engine.seedRandomTables (5);
        setSyncedLfo (rig.params, c.wave, c.syncedRate);
        listenTo (rig.params, Src_Lfo1);

        // A block elsewhere first: the lock does not depend on what ran before.
        std::vector<float> l (700, 0.0f), r (700, 0.0f);
        play (rig, l, 12345, true);
        l.assign (1, 0.0f);
        r.assign (1, 0.0f);
        float* channels[] = { l.data(), r.data() };
        rig.engine.beginBlock (rig.tempo, c.quarterNotes);
        rig.engine.process (channels, 2, 0, 1);

        const auto& lfo = rig.engine.getLfo (0);
        const float expected = c.wave == Lfo::sampleAndHold ? lfo.tableValue (Lfo::sampleAndHold, c.expectedIndex) : lfo.tableValue (c.wave, c.expectedIndex);
        EXPECT_EQ (rig.slot (Src_Lfo1), expected);
    }

    // A free LFO runs on.
    EngineRig free;
    free.params.set (LFO1_Rate, 3.0f);
    std::vector<float> l (300, 0.0f), r (300, 0.0f);
    free.block (l, r);
    const float phase = free.engine.getLfo (0).getPhase();
    free.engine.beginBlock (free.tempo, 7.3);
    EXPECT_EQ (free.engine.getLfo (0).getPhase(), phase);
}

// A note restart of a locked synced LFO puts it where the song is, which is where it was
// going anyway; unlocked it starts its wave again.
TEST (BeatLock, NoteRestartOfALockedSyncedLfoStaysOnTheSong)
{
    for (const bool lock : { true, false })
    {
        EngineRig withNote, without;

        for (auto* rig : { &withNote, &without })
        {
            setSyncedLfo (rig->params, Lfo::sawUp, 9);
            listenTo (rig->params, Src_Lfo1);
        }

        std::vector<float> outs[2];

        for (auto* rig : { &withNote, &without })
        {
            std::vector<float> l (blockSize, 0.0f), r (blockSize, 0.0f);
            float* channels[] = { l.data(), r.data() };
            rig->engine.flipAntiDenormal();

            if (lock)
                rig->engine.beginBlock (rig->tempo, 3.3);
            else
                rig->engine.beginBlock (rig->tempo);

            rig->engine.process (channels, 2, 0, 200);

            if (rig == &withNote)
                rig->engine.handleNote (0, 60, 100, true);

            rig->engine.process (channels, 2, 200, blockSize - 200);
            outs[rig == &withNote ? 0 : 1] = l;
        }

        if (lock)
            EXPECT_LE (countDifferences (outs[0], outs[1], nearly), 3);
        else
            EXPECT_EQ (outs[0][200], -1.0f); // the wave's start
    }
}

// A jump of the song position (a loop back, a locate) realigns the next block and clears
// what the Buffers recorded before it: after the jump the output is that of playback
// started there, whatever played before.
TEST (BeatLock, AJumpRealignsAndForgetsWhatCameBefore)
{
    const long long p = 500000;
    const auto tune = noise (44100, 9);

    for (const auto& patch : patches)
    {
        SCOPED_TRACE (patch.name);
        EngineRig fresh, jumped;

        for (auto* rig : { &fresh, &jumped })
        {
            rig->engine.seedRandomTables (2);
            apply (rig->params, patch);
        }

        // Fresh: playback starts at p. Jumped: something else plays elsewhere first, and
        // the song jumps to p at a block start.
        const auto expected = play (fresh, tune, p, true);
        play (jumped, noise (20 * blockSize + 100, 4), 2000000, true);
        const auto out = play (jumped, tune, p, true);

        if (patch.lfoWave.has_value())
            EXPECT_LE (countDifferences (out, expected, nearly), (int) tune.size() / 1000);
        else
            EXPECT_EQ (countDifferences (out, expected, exact), 0);
    }
}

// Blocks without a position (stopped transport, a play head without one) run as without
// the lock: from the same state, the same samples.
TEST (BeatLock, BlocksWithoutAPositionRunUnlocked)
{
    EngineRig a, b;

    for (auto* rig : { &a, &b })
    {
        apply (rig->params, patches[1]);
        setSyncedLfo (rig->params, Lfo::sine, 7);
    }

    const auto in = noise (10 * blockSize, 1);
    const auto outA = play (a, in, 0, false);
    const auto outB = play (b, in, 0, false);
    EXPECT_EQ (outA, outB);

    // Locked for a while, then stopped: the heads run on from where the lock left them.
    play (a, in, 777777, true);
    const float phase = a.engine.getLfo (0).getPhase();
    const int counter = a.engine.getBuffer (0, 0).getCounter();
    a.engine.beginBlock (a.tempo);
    EXPECT_EQ (a.engine.getLfo (0).getPhase(), phase);
    EXPECT_EQ (a.engine.getBuffer (0, 0).getCounter(), counter);
}
