/*
 * Tests NoteLength, which turns a tempo and a synced-rate index into a note length and halves it
 * until it fits a limit. bufferSizeValue also scales the note by the absolute ratio and never
 * returns more than 1. typedMilliseconds works in milliseconds under the limit it is given.
 * bufferSizeValue gives no value for a zero, negative, NaN or infinite tempo, or for a zero ratio.
 * typedMilliseconds is checked only for a zero or NaN tempo.
 */
#include "params/NoteLength.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST (NoteLength, BufferSizeFromATempoNoteAndRatio)
{
    constexpr float none = -1.0f;

    struct Case
    {
        const char* what;
        float tempo;
        int syncedRateIndex;
        float ratio;
        float expected; // none: no length follows
    };

    // Worked case: at 120 a quarter note (index 7) gives 0.5. A ratio of -0.5 takes half of that,
    // 0.25, because only the magnitude counts. A ratio of 2 gives 1.0.
    const Case cases[] = {
        { "a bar at 120 is 2 s, halved once to exactly a second", 120.0f, 3, 1.0f, 1.0f },
        { "a half note at 120 fits as it is", 120.0f, 5, 1.0f, 1.0f },
        { "a quarter note at 120", 120.0f, 7, 1.0f, 0.5f },
        { "a dotted step between two halvings", 120.0f, 4, 1.0f, 0.70710677f },
        { "eight bars at 60 halve five times", 60.0f, -3, 1.0f, 1.0f },
        { "the ratio scales the note, its sign does not count", 120.0f, 7, -0.5f, 0.25f },
        { "a ratio that stretches the note past a second is halved", 120.0f, 7, 2.0f, 1.0f },
        { "a very short note", 240.0f, 17, 1.0f, 0.0078125f },
        { "ratio 0", 120.0f, 3, 0.0f, none },
        { "tempo 0", 0.0f, 3, 1.0f, none },
        { "a negative tempo", -90.0f, 3, 1.0f, none },
        { "tempo not a number", std::numeric_limits<float>::quiet_NaN(), 3, 1.0f, none },
        { "an endless tempo", std::numeric_limits<float>::infinity(), 3, 1.0f, none },
    };

    for (const auto& c : cases)
    {
        const auto v = NoteLength::bufferSizeValue (c.tempo, c.syncedRateIndex, c.ratio);

        // The sentinel is the same constant on both sides, so exact float equality is reliable
        // here.
        if (c.expected == none)
        {
            EXPECT_FALSE (v.has_value()) << c.what;
        }
        else
        {
            ASSERT_TRUE (v.has_value()) << c.what;
            EXPECT_FLOAT_EQ (*v, c.expected) << c.what;
            // Every length returned, halved or not, must stay at most 1.
            EXPECT_LE (*v, 1.0f) << c.what;
        }
    }
}

// With a 1000 ms limit, 1/8 at 120 is 250 ms. Eight bars at 120 is 16 s, halved four times to 1000
// ms. 1/8 at 90 is 60000 / 90 / 2 = 333.33 ms.
TEST (NoteLength, TypedNoteLengthsInMilliseconds)
{
    constexpr double none = -1.0;

    struct Case
    {
        const char* what;
        float tempo;
        int syncedRateIndex; // as its value text names it
        double expected; // none: no length follows
    };

    const Case cases[] = {
        { "1/8 at 120", 120.0f, 9, 250.0 },
        { "1/4D is one and a half quarters", 120.0f, 6, 750.0 },
        { "1/2D at 120 is 1.5 s, halved once", 120.0f, 4, 750.0 },
        { "1 bar at 120 is 2 s, halved once", 120.0f, 3, 1000.0 },
        { "8 bars at 120 halve four times", 120.0f, 0, 1000.0 },
        { "1 bar at 240 fits as it is", 240.0f, 3, 1000.0 },
        { "1/8 at 90", 90.0f, 9, 1000.0 / 3.0 },
        { "1/128 at 120", 120.0f, 17, 15.625 },
        { "1/128D at 120", 120.0f, 16, 23.4375 },
        { "tempo 0", 0.0f, 9, none },
        { "tempo not a number", std::numeric_limits<float>::quiet_NaN(), 9, none },
    };

    for (const auto& c : cases)
    {
        // 1000.0 is the ceiling the halving works against: one bar at 120 is 2000 ms, halved once
        // to 1000.
        const auto ms = NoteLength::typedMilliseconds (c.tempo, c.syncedRateIndex, 1000.0);

        if (c.expected == none)
        {
            EXPECT_FALSE (ms.has_value()) << c.what;
        }
        else
        {
            ASSERT_TRUE (ms.has_value()) << c.what;
            EXPECT_DOUBLE_EQ (*ms, c.expected) << c.what;
        }
    }
}
