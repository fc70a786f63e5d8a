#include "presets/SharedName.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST (SharedName, LongNamesAreCutOnACharacterBoundary)
{
    SharedName name ("Init");
    EXPECT_EQ (name.read(), "Init");

    const std::string e = "\xc3\xa9"; // two bytes
    std::string longName = "a";
    while (longName.size() < SharedName::maxBytes + 10)
        longName += e;

    name.write (longName);
    const auto kept = name.read();
    EXPECT_EQ (kept.size(), SharedName::maxBytes); // 'a' plus whole two-byte characters
    EXPECT_EQ (kept, longName.substr (0, kept.size()));

    name.write ("");
    EXPECT_EQ (name.read(), "");
}

TEST (SharedName, ReaderAlwaysGetsAWholeNameWhileSeveralThreadsWrite)
{
    // More writers than cores (the audio and message threads both rename the preset), so
    // that one is often preempted mid-write while the others go round the ring.
    SharedName name (std::string (80, 'a'));
    std::atomic<int> running { 4 };
    std::vector<std::thread> writers;

    for (int w = 0; w < 4; ++w)
        writers.emplace_back ([&, w]
                              {
            for (int i = 0; i < 50000; ++i)
                name.write (std::string (80, (char) ('a' + w)));
            --running; });

    int torn = 0;

    while (running.load() > 0)
    {
        const auto s = name.read();
        if (s.size() != 80 || s.find_first_not_of (s[0]) != std::string::npos)
            ++torn;
    }

    for (auto& w : writers)
        w.join();

    EXPECT_EQ (torn, 0);
}
