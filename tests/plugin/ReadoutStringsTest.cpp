/*
 * Tests ReadoutStrings, a name and text pair that writers replace and a reader copies out. Reads
 * before any write give empty strings, the last write wins, names are cut to maxLength, and a
 * reader racing two writers only ever gets a pair that was written together.
 */
#include "plugin/ReadoutStrings.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST (ReadoutStrings, EmptyUntilWrittenThenLastPair)
{
    ReadoutStrings r;
    std::string name = "x", text = "y";
    r.read (name, text);
    EXPECT_EQ (name, "");
    EXPECT_EQ (text, "");

    r.write ("Filter1_Cutoff", "800.00 Hz");
    r.write ("Dry_Wet", "50.00 %");
    r.read (name, text);
    EXPECT_EQ (name, "Dry_Wet");
    EXPECT_EQ (text, "50.00 %");

    // A 200-character name comes back cut to maxLength characters.
    r.write (std::string (200, 'a'), "");
    r.read (name, text);
    EXPECT_EQ (name.size(), ReadoutStrings::maxLength);
}

TEST (ReadoutStrings, ReaderNeverSeesAMixedPairWhileTwoThreadsWrite)
{
    ReadoutStrings r;
    std::atomic<bool> stop { false };

    auto writer = [&] (const char* name, const char* text)
    {
        while (! stop.load())
            r.write (name, text);
    };

    std::thread a (writer, "Filter1_Cutoff", "800.00 Hz");
    std::thread b (writer, "LFO1_Wave", "S&H");

    std::string name, text;
    // Across 20000 reads while both writers loop, each name must arrive with its own text, or be
    // empty before either thread has written.
    for (int i = 0; i < 20000; ++i)
    {
        r.read (name, text);
        if (name == "Filter1_Cutoff")
            ASSERT_EQ (text, "800.00 Hz");
        else if (name == "LFO1_Wave")
            ASSERT_EQ (text, "S&H");
        else
            ASSERT_EQ (name, "");
    }

    // The writers loop until stop is set, so it must be set before join or the joins never return.
    stop = true;
    a.join();
    b.join();
}
