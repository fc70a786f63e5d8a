/*
 * Checks a store of one name/text pair. Reads give empty strings until the first write, then the
 * most recent pair, with names cut to `maxLength`. A second test runs four writer threads against
 * one reader. It counts every read whose text is not the one written with that name.
 */
#include "params/ReadoutStrings.h"
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

TEST (ReadoutStrings, EmptyUntilWrittenThenLastPair)
{
    ReadoutStrings r;
    // Starting from non-empty strings proves `read` overwrites both outputs rather than leaving
    // them as they were.
    std::string name = "x", text = "y";
    r.read (name, text);
    EXPECT_EQ (name, "");
    EXPECT_EQ (text, "");

    r.write ("Filter1_Cutoff", "800.00 Hz");
    r.write ("Dry_Wet", "50.00 %");
    r.read (name, text);
    EXPECT_EQ (name, "Dry_Wet");
    EXPECT_EQ (text, "50.00 %");

    // A 200-character name must come back cut to exactly `maxLength`, which only holds while
    // `maxLength` is at most 200.
    r.write (std::string (200, 'a'), "");
    r.read (name, text);
    EXPECT_EQ (name.size(), ReadoutStrings::maxLength);
}

TEST (ReadoutStrings, ReaderNeverSeesAMixedPairWhileSeveralThreadsWrite)
{
    // More writers than cores, so that one is often preempted mid-write while the others
    // go round the ring and reach its slot.
    const std::map<std::string, std::string> pairs { { "Filter1_Cutoff", "800.00 Hz" },
                                                     { "LFO1_Wave", "S&H" },
                                                     { "Buffer2_Size", "1000.00 ms" },
                                                     { "Dry_Wet", "50.00 %" } };
    ReadoutStrings r;
    std::atomic<bool> stop { false };
    std::vector<std::thread> writers;

    for (auto& [name, text] : pairs)
        writers.emplace_back ([&, name = name, text = text]
                              {
            while (! stop.load())
                r.write (name, text); });

    std::string name, text;
    int mixed = 0;

    for (int i = 0; i < 200000; ++i)
    {
        r.read (name, text);

        // A known name must carry its own text. Any other read must be the empty pair seen before
        // the first write, so anything else counts as mixed.
        if (const auto found = pairs.find (name); found != pairs.end())
            mixed += text != found->second;
        else
            mixed += ! (name.empty() && text.empty());
    }

    stop = true;

    for (auto& w : writers)
        w.join();

    EXPECT_EQ (mixed, 0);
}
