/*
 * Checks LoopBuffer, which records a slice of its input, replays it a set number of times at a set
 * speed and direction, then records again. The cases cover several behaviours: how the loop length
 * follows from milliseconds and the sample rate, and the record–replay–record cycle. They also
 * cover reverse and half-speed reads, resizing the store when the rate changes, and keeping the
 * head inside the store when loops shrink or are shorter than one step. The last cases cover
 * silencing non-finite input, and check that the two-channel per-sample path matches two buffers
 * driven one sample at a time.
 */
#include "engine/Buffer.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
// Returns 1, 2, ..., n, so every sample is distinct and nonzero, which lets a test tell which
// recorded entry an output came from.
std::vector<float> ramp (int n)
{
    std::vector<float> v;

    for (int i = 0; i < n; ++i)
        v.push_back ((float) (i + 1));

    return v;
}
} // namespace

TEST (LoopBuffer, LoopLengthFromSize)
{
    struct Case
    {
        double rate;
        float ms;
        int samples;
    };

    // The length is milliseconds times rate over 1000, truncated, at least one sample and at most
    // the store. At 44100 Hz, 150 ms gives 6615 and 1 ms (44.1) gives 44. 0.01 ms (0.441) still
    // gives 1, and 5000 ms stops at 88200, two seconds of store.
    const Case cases[] = {
        { 44100.0, 150.0f, 6615 },
        { 44100.0, 1.0f, 44 },
        { 44100.0, 1000.0f, 44100 },
        { 44100.0, 0.01f, 1 }, // less than a sample
        { 44100.0, 5000.0f, 88200 }, // cut to the store
        { 48000.0, 150.0f, 7200 },
    };

    for (const auto& c : cases)
    {
        LoopBuffer b;
        b.setSampleRate (c.rate);
        b.setLoopLengthMs (c.ms);
        EXPECT_EQ (b.getLoopLength(), c.samples) << c.rate << " Hz, " << c.ms << " ms";
    }
}

TEST (LoopBuffer, PassesThenRepeatsThenRecordsAgain)
{
    LoopBuffer b;
    b.applyBlockSettings (150, 3, 1.0f);
    b.clear();
    // Three repeats of a 6615-sample slice make a span of 19845 samples, and that span counts the
    // recording pass as one of the three.
    EXPECT_EQ (b.getRepeatSpan(), 19845.0f);

    // One full span, then one more recording pass, then 100 samples into the next replay.
    const auto in = ramp (19845 + 6615 + 100);

    for (int n = 0; n < (int) in.size(); ++n)
    {
        const float out = b.process (in[(size_t) n]);
        float expected = in[(size_t) n]; // live while recording

        // Samples 0 to 6614 record and pass live, and 6615 to 19844 replay the slice twice.
        // Samples 19845 to 26459 record anew, and from 26460 the new slice replays, so n - 6615
        // points back into it (sample 26460 reads entry 19845).
        if (n >= 6615 && n < 19845)
            expected = in[(size_t) (n % 6615)]; // two repeats of the slice
        else if (n >= 19845 + 6615)
            expected = in[(size_t) (n - 6615)]; // the new slice repeats

        ASSERT_EQ (out, expected) << "sample " << n;
    }
}

TEST (LoopBuffer, ReversePlaybackReadsTheSliceBackwards)
{
    LoopBuffer b;
    // A 1 ms slice of 44 samples with four repeats, read backwards at ratio -1.
    b.applyBlockSettings (1, 4, -1.0f); // 44 samples
    b.clear();
    const auto in = ramp (88);
    std::vector<float> out;

    for (float x : in)
        out.push_back (b.process (x));

    // While the slice is still being recorded, the output is the live input.
    EXPECT_EQ (out[0], in[0]);
    // For n of 44 and above, the expected entry is (44 - (n - 44) % 44) % 44. So n = 44 reads
    // entry 0, n = 45 reads entry 43 and n = 46 reads entry 42.
    EXPECT_EQ (b.getLoopLength(), 44);

    // Once the slice is complete, each step goes one entry back, wrapping at the start.
    for (int n = 44; n < 88; ++n)
        EXPECT_EQ (out[(size_t) n], in[(size_t) ((44 - (n - 44) % 44) % 44)]) << n;
}

TEST (LoopBuffer, HalfSpeedInterpolatesBetweenNeighbours)
{
    LoopBuffer b;
    b.applyBlockSettings (1, 4, 0.5f);
    b.clear();
    const auto in = ramp (44);

    for (float x : in)
        b.process (x);

    // The test takes the head to stand at n × 0.5 at call n, so even calls land on an entry and
    // odd calls fall halfway between two. For example, n = 45 gives position 22.5, read as 0.5 ×
    // (in[22] + in[23]) = 23.5; the wrap from entry 43 to entry 0 is not checked.
    for (int n = 44; n < 120; ++n)
    {
        const float pos = (float) n * 0.5f;
        const int i = (int) pos % 44;
        const float out = b.process (0.0f);

        if (n % 2 == 0)
            EXPECT_EQ (out, in[(size_t) i]) << n;
        else if (i + 1 < 44)
            EXPECT_EQ (out, 0.5f * (in[(size_t) i] + in[(size_t) i + 1])) << n;
    }
}

TEST (LoopBuffer, StoreFollowsTheSampleRate)
{
    LoopBuffer b;
    b.applyBlockSettings (1, 1, 1.0f);

    for (int n = 0; n < 100; ++n)
        b.process (0.5f);

    struct Step
    {
        double rate;
        int capacity;
    };

    // The store holds two seconds at each rate, and setting the same rate twice leaves it at that
    // size.
    for (auto step : { Step { 48000.0, 96000 }, Step { 48000.0, 96000 }, Step { 96000.0, 192000 }, Step { 44100.0, 88200 } })
    {
        b.setSampleRate (step.rate);
        EXPECT_EQ (b.getCapacity(), step.capacity) << step.rate;
    }

    // The new store is silent.
    b.setSampleRate (48000.0);
    b.applyBlockSettings (1000, 1, 1.0f);
    b.process (0.0f);
    EXPECT_EQ (b.process (0.0f), 0.0f);
}

TEST (LoopBuffer, ShortenedLoopWalksTheHeadBackOneLengthPerSample)
{
    LoopBuffer b;
    b.applyBlockSettings (150, 3, 1.0f);

    for (int n = 0; n < 6000; ++n)
        b.process (0.1f);

    // After 6000 samples the 6615-sample slice is still being recorded.
    const float before = b.getReadPosition();
    b.setLoopLengthMs (1.0f); // 44 samples
    b.process (0.1f);
    // Each step still advances the head by the ratio of 1, but the shortened loop pulls it back by
    // its new length of 44. As the two checks show, the head falls by 43 per sample.
    EXPECT_EQ (b.getReadPosition(), before - 44.0f + 1.0f);
    b.process (0.1f);
    EXPECT_EQ (b.getReadPosition(), before - 88.0f + 2.0f);
}

TEST (LoopBuffer, LoopsShorterThanTheStepStayInsideTheStore)
{
    // 1 ms at 1000 and 2000 Hz gives loops of one and two samples; a ratio of up to 2
    // moves the head further than the loop in one step.
    for (double rate : { 1000.0, 2000.0 })
    {
        for (float ratio : { 2.0f, -2.0f, 1.5f, -1.7f, 0.3f })
        {
            LoopBuffer b;
            b.setSampleRate (rate);
            b.applyBlockSettings (1, 3, ratio);

            for (int n = 0; n < 1000; ++n)
            {
                const float out = b.process ((float) n);
                ASSERT_TRUE (std::isfinite (out));
                // After every step, the read position less one ratio must lie in [0, capacity).
                // This holds for loops of one or two samples and for ratios up to 2 in size,
                // larger than the loop itself.
                ASSERT_GE (b.getReadPosition() - ratio, 0.0f) << rate << " " << ratio;
                ASSERT_LT (b.getReadPosition() - ratio, (float) b.getCapacity());
            }
        }
    }

    // A head at the far end of a full-store loop when the loop shrinks to one sample.
    LoopBuffer b;
    b.setSampleRate (1000.0);
    // A million milliseconds is cut to the whole store, which is 2000 samples at 1000 Hz.
    b.setLoopLengthMs (1.0e6f);
    b.setRepeats (1);
    b.setRatio (2.0f);

    // Walks the head at two samples per step to the last entry of the store before the loop
    // shrinks to one sample.
    while (b.getReadPosition() < (float) b.getCapacity() - 1.0f)
        b.process (1.0f);

    b.setLoopLengthMs (1.0f);

    for (int n = 0; n < 10; ++n)
    {
        EXPECT_TRUE (std::isfinite (b.process (1.0f)));
        EXPECT_GE (b.getReadPosition() - 2.0f, 0.0f);
        EXPECT_LT (b.getReadPosition() - 2.0f, (float) b.getCapacity());
    }
}

TEST (LoopBuffer, NonFiniteInputIsRecordedAsSilence)
{
    LoopBuffer b;
    b.applyBlockSettings (1, 4, 1.0f);
    b.clear();
    // NaN and infinity go into the slice, and every later output must be finite, including the
    // replays of those entries from sample 44 on.
    b.process (std::numeric_limits<float>::quiet_NaN());
    b.process (std::numeric_limits<float>::infinity());

    for (int n = 2; n < 200; ++n)
        EXPECT_TRUE (std::isfinite (b.process (0.25f))) << n;
}

TEST (LoopBuffer, PairWithMovingSettingsIsEachBufferOnItsOwn)
{
    struct Case
    {
        const char* name;
        bool moveSize, moveRepeats, moveRatio;
        float rightRatio; // a ratio other than 1 keeps the pair from moving alike
    };

    const Case cases[] = {
        { "size", true, false, false, 1.0f },
        { "repeats", false, true, false, 1.0f },
        { "ratio", false, false, true, 1.0f },
        { "all three", true, true, true, 1.0f },
        { "all three, apart", true, true, true, 0.5f },
    };

    constexpr int num = 3000;
    std::vector<float> sizes, repeats, ratios, left, right;

    for (int i = 0; i < num; ++i)
    {
        // Loop sizes swing between 0.5 and 3.5 ms, and repeats step through 1 to 4 every 97
        // samples. The ratio flips between 1 and -0.75 every 250 samples.
        sizes.push_back (2.0f + 1.5f * std::sin (0.01f * (float) i));
        repeats.push_back (1.0f + (float) ((i / 97) % 4));
        ratios.push_back (i % 500 < 250 ? 1.0f : -0.75f);
        left.push_back (std::sin (0.05f * (float) i));
        right.push_back (std::cos (0.03f * (float) i));
    }

    for (const auto& c : cases)
    {
        LoopBuffer pair[2], alone[2];

        for (LoopBuffer* b : { &pair[0], &pair[1], &alone[0], &alone[1] })
            b->applyBlockSettings (3, 2, 1.0f);

        pair[1].setRatio (c.rightRatio);
        alone[1].setRatio (c.rightRatio);

        // A null array leaves that setting fixed, which the per-sample loop below mirrors by
        // skipping its setter.
        const float* s = c.moveSize ? sizes.data() : nullptr;
        const float* r = c.moveRepeats ? repeats.data() : nullptr;
        const float* q = c.moveRatio ? ratios.data() : nullptr;
        std::vector<float> pairOut[2] { std::vector<float> (num), std::vector<float> (num) };
        LoopBuffer::processPairMoving (pair[0], pair[1], left.data(), right.data(), pairOut[0].data(), pairOut[1].data(), s, r, q, num);

        for (int ch = 0; ch < 2; ++ch)
        {
            const auto& in = ch == 0 ? left : right;

            for (int i = 0; i < num; ++i)
            {
                if (s != nullptr)
                    alone[ch].setLoopLengthMs (s[i]);
                if (r != nullptr)
                    alone[ch].setRepeats ((int) r[i]);
                if (q != nullptr)
                    alone[ch].setRatio (q[i]);

                // Outputs must match exactly, so the pair path has to give the same result as
                // setting size, repeats and ratio before each sample and then processing it.
                ASSERT_EQ (pairOut[ch][(size_t) i], alone[ch].process (in[(size_t) i])) << c.name << ", channel " << ch << ", sample " << i;
            }

            // The internal state must also end the same, not only the outputs.
            EXPECT_EQ (pair[ch].getLoopLength(), alone[ch].getLoopLength()) << c.name << ", channel " << ch;
            EXPECT_EQ (pair[ch].getRepeatSpan(), alone[ch].getRepeatSpan()) << c.name << ", channel " << ch;
            EXPECT_EQ (pair[ch].getReadPosition(), alone[ch].getReadPosition()) << c.name << ", channel " << ch;
            EXPECT_EQ (pair[ch].isCaptured(), alone[ch].isCaptured()) << c.name << ", channel " << ch;
        }
    }
}
