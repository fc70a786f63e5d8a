#include "EngineRig.h"
#include "reference/ReferenceEngine.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace ParamIndex;

namespace
{
using Selector = StretchPlanner::SourceRead;

/** Every source selector, with the step that reads it: module inputs, Mixer and
    Multiplier sources and every modulation source. */
std::vector<Selector> sourceSelectors()
{
    std::vector<Selector> v;

    for (int r = 0; r < StretchPlanner::numReads; ++r)
        v.push_back (StretchPlanner::sourceRead (r));

    return v;
}

/** The planned engine and the per-sample reference, each over its own records, fed the
    same patch, audio, notes and controller moves. */
struct EnginePair
{
    ParameterSet plannedParams, referenceParams;
    Engine planned { plannedParams.records.data() };
    ReferenceEngine reference { referenceParams.records.data() };

    explicit EnginePair (int64_t seed)
    {
        planned.prepare (44100.0);
        reference.prepare (44100.0);
        planned.seedRandomTables (seed);
        reference.seedRandomTables (seed);
    }

    void set (int index, float normalised)
    {
        plannedParams[index].setNormalised (normalised);
        referenceParams[index].setNormalised (normalised);
    }

    void setSource (int index, int source) { set (index, (float) source / 17.0f); }

    void setReal (int index, float real)
    {
        plannedParams.set (index, real);
        referenceParams.set (index, real);
    }

    void note (int lfo, int number, int velocity, bool on)
    {
        planned.handleNote (lfo, number, velocity, on);
        reference.handleNote (lfo, number, velocity, on);
    }

    /** What a processor does before every block. */
    void beginBlock()
    {
        planned.flipAntiDenormal();
        reference.flipAntiDenormal();
        planned.beginBlock (120.0f);
        reference.beginBlock (120.0f);
    }
};

/** A random patch: random module settings, sources and modulations, some of them
    inactive. In a third of the patches any source feeds anything (feedback cycles
    everywhere); in a third every source comes from earlier in the fixed order (the plan
    runs every module over whole chunks); in the rest one random edge feeds back. Each
    modulation is left without depth by the given chance (and may still have depth and no
    source). */
void randomPatch (EnginePair& pair, std::mt19937& gen, uint32_t seed, float stillChance)
{
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<int> source (0, 17);
    const int style = (int) (seed % 3);

    for (int i = 0; i <= Multiplier2_SourceB; ++i)
        if (i != Global_Gain)
            pair.set (i, unit (gen));

    // Fast LFO rates show every modulation path within a few blocks.
    for (int n = 0; n < Engine::numLfos; ++n)
        pair.set (lfoRateMultiply (n), unit (gen) < 0.3f ? 1.0f : 0.0f);

    const auto selectors = sourceSelectors();

    for (const auto& selector : selectors)
    {
        int s = source (gen);

        while (style != 0 && RoutingPlan::writerOf (s) >= selector.step)
            s = source (gen);

        pair.setSource (selector.selector, unit (gen) < 0.15f ? 0 : s);
    }

    if (style == 2)
        pair.setSource (selectors[(size_t) (unit (gen) * (float) (selectors.size() - 1))].selector, source (gen));

    for (int i = Buffer1_InputLevel; i <= Dry_Wet_InputLevel; i += 2)
        pair.set (i, unit (gen));

    for (int k = 0; k < ModulationMatrix::numTargets; ++k)
        pair.set (ParameterTable::modulationDepthIndex (ModRouting (k)), unit (gen) < stillChance ? 0.0f : unit (gen));
}

/** Where the block the pair has just run parts, in a single bit: the sample of the output,
    or the block's last sample when a slot differs after it; -1 if nowhere. */
long differenceInBlock (EnginePair& pair, const std::vector<float> (&planned)[2], const std::vector<float> (&reference)[2], int numChannels, int blockSize)
{
    for (int c = 0; c < numChannels; ++c)
        for (int s = 0; s < blockSize; ++s)
            if (bitsOf (planned[c][(size_t) s]) != bitsOf (reference[c][(size_t) s]))
                return s;

    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < numSources; ++s)
            if (bitsOf (pair.planned.getSlots().read (s, c)) != bitsOf (pair.reference.getSlots().read (s, c)))
                return blockSize - 1;

    return -1;
}

/** Runs one patch for the given number of samples in random blocks with random events and
    returns the first position where the two engines part (or -1). With syncedLfos, each
    LFO follows the tempo by even chance (a random switch value almost never turns sync on). */
long firstDifference (uint32_t seed, int numSamples, float stillChance = 0.4f, bool syncedLfos = false)
{
    std::mt19937 gen (seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    EnginePair pair (seed);
    randomPatch (pair, gen, seed, stillChance);

    if (syncedLfos)
        for (int n = 0; n < Engine::numLfos; ++n)
            pair.set (lfoSync (n), unit (gen) < 0.5f ? 1.0f : 0.0f);

    const auto selectors = sourceSelectors();
    const int numChannels = seed % 8 == 0 ? 1 : 2;
    std::vector<float> plannedAudio[2], referenceAudio[2];
    long done = 0;

    while (done < numSamples)
    {
        // Mostly host-sized blocks, sometimes tiny or huge ones.
        const float pick = unit (gen);
        const int blockSize = pick < 0.2f ? 1 + (int) (unit (gen) * 16.0f) : (pick < 0.9f ? 32 << (int) (unit (gen) * 5.0f) : 1 + (int) (unit (gen) * 4095.0f));

        // Now and then loud blocks that drive the Filters into saturation, and rarely
        // blocks so loud that their states overflow and must start again.
        const float loudness = unit (gen);
        const float gain = loudness < 0.03f ? 1.0e36f : (loudness < 0.25f ? 8.0f : 1.0f);

        for (int c = 0; c < 2; ++c)
        {
            plannedAudio[c].resize ((size_t) blockSize);

            for (int s = 0; s < blockSize; ++s)
            {
                const float t = (float) (done + s);
                plannedAudio[c][(size_t) s] = gain * (0.6f * std::sin (t * (0.013f + 0.004f * (float) c)) + 0.3f * (unit (gen) - 0.5f));
            }

            referenceAudio[c] = plannedAudio[c];
        }

        // Events at random positions, in order, as the processor splits the block.
        std::vector<int> positions;
        const int numEvents = (int) (unit (gen) * 4.0f);

        for (int e = 0; e < numEvents; ++e)
            positions.push_back ((int) (unit (gen) * (float) blockSize));

        std::sort (positions.begin(), positions.end());

        float* plannedChannels[] = { plannedAudio[0].data(), plannedAudio[1].data() };
        float* referenceChannels[] = { referenceAudio[0].data(), referenceAudio[1].data() };
        pair.beginBlock();
        int position = 0;

        for (int at : positions)
        {
            pair.planned.process (plannedChannels, numChannels, position, at - position);
            pair.reference.process (referenceChannels, numChannels, position, at - position);
            position = at;

            // A controller on the audio thread: a new source, a new base of a target, a
            // new input level; or a note on MIDI channel 1 to 4.
            const float kind = unit (gen);

            if (kind < 0.5f)
            {
                // Only the patches with feedback everywhere get new feedback edges.
                const auto& selector = selectors[(size_t) (unit (gen) * (float) (selectors.size() - 1))];
                int value = (int) (unit (gen) * 127.0f);

                while (seed % 3 != 0 && RoutingPlan::writerOf ((int) ((float) value / 127.0f * 17.0f)) >= selector.step)
                    value = (int) (unit (gen) * 127.0f);

                pair.set (selector.selector, (float) value / 127.0f);
            }
            else if (kind < 0.7f)
                pair.set ((int) (unit (gen) * (float) Multiplier1_SourceA), (float) (int) (unit (gen) * 127.0f) / 127.0f);
            else if (kind < 0.8f)
                pair.set (Buffer1_InputLevel + 2 * (int) (unit (gen) * 6.9f), unit (gen));
            else
                pair.note ((int) (unit (gen) * 4.0f), 40 + (int) (unit (gen) * 4.0f), unit (gen) < 0.2f ? 0 : 100, unit (gen) < 0.8f);
        }

        pair.planned.process (plannedChannels, numChannels, position, blockSize - position);
        pair.reference.process (referenceChannels, numChannels, position, blockSize - position);

        if (const long at = differenceInBlock (pair, plannedAudio, referenceAudio, numChannels, blockSize); at >= 0)
            return done + at;

        done += blockSize;
    }

    return -1;
}

enum class TestSignal
{
    sines,
    loudest, // the largest floats, alternating in sign
    signedZeros // -0, +0 and a sine in turn
};

/** Runs both engines of the pair over numBlocks blocks of blockSize samples of a test
    signal, calling beforeBlock (b) first for block b, which returns the number of
    channels of that block; returns the first sample where their outputs or slots part
    (or -1). */
template <typename BeforeBlock>
long firstDifferenceInBlocks (EnginePair& pair, int blockSize, int numBlocks, BeforeBlock beforeBlock, TestSignal signal = TestSignal::sines)
{
    std::vector<float> plannedAudio[2], referenceAudio[2];

    for (int b = 0; b < numBlocks; ++b)
    {
        const int numChannels = beforeBlock (b);
        const long done = (long) b * blockSize;

        for (int c = 0; c < 2; ++c)
        {
            plannedAudio[c].resize ((size_t) blockSize);

            for (int s = 0; s < blockSize; ++s)
            {
                const long t = done + s + c;
                const float sine = 0.7f * std::sin ((float) (done + s) * (0.011f + 0.003f * (float) c));

                if (signal == TestSignal::loudest)
                    plannedAudio[c][(size_t) s] = t % 2 == 0 ? 3.0e38f : -3.0e38f;
                else if (signal == TestSignal::signedZeros)
                    plannedAudio[c][(size_t) s] = t % 3 == 0 ? -0.0f : (t % 3 == 1 ? 0.0f : sine);
                else
                    plannedAudio[c][(size_t) s] = sine;
            }

            referenceAudio[c] = plannedAudio[c];
        }

        float* plannedChannels[] = { plannedAudio[0].data(), plannedAudio[1].data() };
        float* referenceChannels[] = { referenceAudio[0].data(), referenceAudio[1].data() };
        pair.beginBlock();
        pair.planned.process (plannedChannels, numChannels, 0, blockSize);
        pair.reference.process (referenceChannels, numChannels, 0, blockSize);

        if (const long at = differenceInBlock (pair, plannedAudio, referenceAudio, numChannels, blockSize); at >= 0)
            return done + at;
    }

    return -1;
}
} // namespace

TEST (PlannedEngine, MatchesThePerSampleLoopBitForBit)
{
    // Two seconds of audio for each of many random patches.
    for (uint32_t seed = 1; seed <= 36; ++seed)
        EXPECT_EQ (firstDifference (seed, 2 * 44100), -1) << "patch seed " << seed;
}

TEST (PlannedEngine, MatchesThePerSampleLoopWithFewModulations)
{
    // Modules whose settings stand still for a whole stretch take their own faster loops,
    // which patches full of modulations seldom reach.
    for (uint32_t seed = 101; seed <= 124; ++seed)
        EXPECT_EQ (firstDifference (seed, 44100, 0.9f), -1) << "patch seed " << seed;
}

TEST (PlannedEngine, MatchesThePerSampleLoopWithSyncedLfos)
{
    // A synced LFO's modulated rate sweeps around its synced-rate parameter, a path the
    // patches above never take.
    for (uint32_t seed = 201; seed <= 212; ++seed)
        EXPECT_EQ (firstDifference (seed, 44100, 0.4f, true), -1) << "patch seed " << seed;
}

TEST (PlannedEngine, MatchesThePerSampleLoopWhenAnUnheardLfoIsHeardAgain)
{
    // An LFO that nothing reads only moves on; when the output takes it again, its phase,
    // its sample-and-hold step and its last value must be where the plain loop left them.
    // Fast rates wrap the phase often, also on the last sample of a chunk.
    struct Case
    {
        int wave;
        float hz;
        bool timesHundred;
        int blockSize;
    };

    const Case cases[] = {
        { Lfo::sampleAndHold, 40.0f, true, 64 }, // about 11 samples a cycle, chunk-sized blocks
        { Lfo::sampleAndHold, 7.3f, true, 37 },
        { Lfo::sampleAndHold, 40.0f, true, 1 },
        { Lfo::triangle, 29.0f, true, 512 }, // several chunks a block
        { Lfo::sine, 1.0f, false, 100 },
    };

    for (const auto& c : cases)
    {
        EnginePair pair (11);
        const int lfo = 2;
        pair.setReal (lfoWave (lfo), (float) c.wave);
        pair.setReal (lfoRate (lfo), c.hz);
        pair.setReal (lfoRateMultiply (lfo), c.timesHundred ? 1.0f : 0.0f);
        pair.set (Dry_Wet, 1.0f);

        // Heard in one block of five.
        const auto hearEveryFifth = [&pair, lfo] (int b)
        {
            pair.setSource (Dry_Wet_InputSrc, b % 5 == 4 ? lfoSource (lfo) : Src_Mixer1);
            return 2;
        };

        EXPECT_EQ (firstDifferenceInBlocks (pair, c.blockSize, 60000 / c.blockSize, hearEveryFifth), -1)
            << "wave " << c.wave << ", " << c.hz << " Hz, blocks of " << c.blockSize;
    }
}

TEST (PlannedEngine, MatchesThePerSampleLoopWithBufferHeadsOnWholeSteps)
{
    // At ratio 1 a head on a whole position steps through whole positions, and a run of
    // such steps goes through chunk kernels: recording and reading in one order or the
    // other as the read head is behind, ahead of or on the record head. Ratios of 2 and -1
    // leave the head whole but away from the record head, 0.5 leaves it on fractions;
    // short loops and single repeats bring the wraps and span ends close together.
    struct Case
    {
        const char* name;
        std::vector<float> ratios, sizesMs; // per block, cycling
        float repeats;
        int blockSize;
        int channels; // 1, 2, or 3 for mono and stereo blocks in turn (the heads part)
        TestSignal signal = TestSignal::sines;
    };

    const Case cases[] = {
        { "on the record head", { 1.0f }, { 20.0f }, 2.0f, 64, 2 },
        { "on it, single samples", { 1.0f }, { 3.0f }, 2.0f, 1, 2 },
        { "ahead, then behind", { 2.0f, 1.0f, 1.0f, 1.0f }, { 20.0f }, 3.0f, 100, 2 },
        { "behind", { -1.0f, 1.0f, 1.0f }, { 15.0f }, 2.0f, 64, 2 },
        { "on fractions", { 0.5f, 1.0f, 1.0f, 2.0f, 1.0f }, { 10.0f }, 2.0f, 77, 2 },
        { "loop shortened under the head", { 1.0f }, { 20.0f, 7.0f, 20.0f, 3.0f }, 1.0f, 37, 2 },
        { "mono", { 2.0f, 1.0f, 1.0f, 1.0f }, { 20.0f }, 3.0f, 100, 1 },
        { "heads parted by mono blocks", { 2.0f, 1.0f, 1.0f }, { 20.0f }, 3.0f, 50, 3 },
        { "loud enough that neighbours differ by infinity", { 1.0f, 2.0f, 1.0f }, { 5.0f }, 2.0f, 64, 2, TestSignal::loudest },
    };

    for (const auto& c : cases)
    {
        EnginePair pair (5);
        pair.setReal (Buffer1_Repeats, c.repeats);
        pair.setSource (Dry_Wet_InputSrc, Src_Buffer1);
        pair.set (Dry_Wet, 1.0f);

        const auto script = [&pair, &c] (int b)
        {
            pair.setReal (Buffer1_Ratio, c.ratios[(size_t) b % c.ratios.size()]);
            pair.setReal (Buffer1_Size, c.sizesMs[(size_t) b % c.sizesMs.size()]);
            return c.channels == 3 ? 1 + b % 2 : c.channels;
        };

        EXPECT_EQ (firstDifferenceInBlocks (pair, c.blockSize, 40000 / c.blockSize, script, c.signal), -1) << c.name;
    }
}

TEST (PlannedEngine, MatchesThePerSampleLoopThroughOpenCrushers)
{
    // A Crusher with both stages open blends its input with itself; at a mix of +0 that is
    // the input plus 0, which turns -0 into +0, and a mix of -0 must not take that path.
    // The Crusher hears the input directly, signed zeros and all, and feeds the output.
    struct Case
    {
        const char* name;
        float mix; // normalised
        float level; // normalised
    };

    const Case cases[] = {
        { "no mix", 0.0f, 1.0f },
        { "a mix of -0", -0.0f, 1.0f },
        { "half mixed", 0.5f, 1.0f },
        { "no mix, input at a third", 0.0f, 1.0f / 3.0f },
    };

    for (const auto& c : cases)
    {
        EnginePair pair (3);
        pair.setSource (Crusher1_InputSrc, Src_Input);
        pair.set (Crusher1_Mix, c.mix);
        pair.set (Crusher1_InputLevel, c.level);
        pair.setSource (Dry_Wet_InputSrc, Src_Crusher1);
        pair.set (Dry_Wet, 1.0f);

        EXPECT_EQ (firstDifferenceInBlocks (
                       pair, 64, 100, [] (int)
                       { return 2; },
                       TestSignal::signedZeros),
                   -1)
            << c.name;
    }
}

TEST (PlannedEngine, MatchesThePerSampleLoopThroughTheDefaultChainInOnePass)
{
    // Both Crushers open at a mix of +0, Mixer 1 blending them and the output stage hearing
    // Mixer 1 run in one pass over the chunk. Levels and mixes that differ show a Crusher
    // or a mix taken for the other, a Crusher at a mix of -0 must leave that pass, and
    // single and odd-sized blocks take the pass's scalar tail.
    struct Case
    {
        const char* name;
        float crusher2Mix; // normalised
        int blockSize;
        int channels; // 1, 2, or 3 for mono and stereo blocks in turn
        TestSignal signal;
    };

    const Case cases[] = {
        { "stereo chunks", 0.0f, 64, 2, TestSignal::signedZeros },
        { "Crusher 2 at a mix of -0", -0.0f, 64, 2, TestSignal::signedZeros },
        { "odd blocks, mono and stereo in turn", 0.0f, 37, 3, TestSignal::signedZeros },
        { "single samples", 0.0f, 1, 2, TestSignal::sines },
        { "loudest", 0.0f, 64, 2, TestSignal::loudest },
    };

    for (const auto& c : cases)
    {
        EnginePair pair (7);
        pair.setSource (Crusher1_InputSrc, Src_Input);
        pair.setSource (Crusher2_InputSrc, Src_Input);
        pair.set (Crusher1_InputLevel, 0.8f);
        pair.set (Crusher2_InputLevel, 0.3f);
        pair.set (Crusher1_Mix, 0.0f);
        pair.set (Crusher2_Mix, c.crusher2Mix);
        pair.set (Mixer1_Mix, 0.3f);
        pair.set (Dry_Wet, 0.7f);
        pair.set (Dry_Wet_InputLevel, 0.6f);

        const auto script = [&c] (int b)
        { return c.channels == 3 ? 1 + b % 2 : c.channels; };

        EXPECT_EQ (firstDifferenceInBlocks (pair, c.blockSize, 20000 / c.blockSize, script, c.signal), -1) << c.name;
    }
}

TEST (PlannedEngine, MatchesThePerSampleLoopThroughCyclesOfMixersAndMultipliers)
{
    // Mixers and Multipliers on one cycle are stepped sample by sample together, each kind
    // with its own step: a Mixer stepped as a Multiplier (or the other way round), or as
    // another module of its kind, shows here. The other source of each is the input, whose
    // level keeps the products from growing out of range.
    struct Read
    {
        int selector, source;
    };

    struct Case
    {
        const char* name;
        std::vector<Read> reads;
    };

    const Case cases[] = {
        { "Mixer 1 and Multiplier 1 feeding each other",
          { { mixerSourceA (0), Src_Input }, { mixerSourceB (0), Src_Multiplier1 }, { multiplierSourceA (0), Src_Mixer1 }, { multiplierSourceB (0), Src_Input }, { Dry_Wet_InputSrc, Src_Multiplier1 } } },
        { "Multiplier 2 into Mixer 4 and back",
          { { mixerSourceA (3), Src_Multiplier2 }, { mixerSourceB (3), Src_Input }, { multiplierSourceA (1), Src_Mixer4 }, { multiplierSourceB (1), Src_Input }, { Dry_Wet_InputSrc, Src_Mixer4 } } },
        { "both Multipliers and Mixer 3 on one cycle",
          { { multiplierSourceA (0), Src_Mixer3 }, { multiplierSourceB (0), Src_Input }, { multiplierSourceA (1), Src_Multiplier1 }, { multiplierSourceB (1), Src_Input }, { mixerSourceA (2), Src_Multiplier2 }, { mixerSourceB (2), Src_Input }, { Dry_Wet_InputSrc, Src_Mixer3 } } },
    };

    for (const auto& c : cases)
    {
        EnginePair pair (11);

        for (int m = 0; m < 4; ++m)
            pair.set (mixerMix (m), 0.2f + 0.15f * (float) m);

        for (const auto& read : c.reads)
            pair.setSource (read.selector, read.source);

        pair.set (Dry_Wet, 1.0f);

        EXPECT_EQ (firstDifferenceInBlocks (
                       pair, 64, 100, [] (int b)
                       { return 1 + b % 2; }),
                   -1)
            << c.name;
    }
}
