#include "presets/SharedName.h"
#include <gtest/gtest.h>
#include <thread>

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

TEST (SharedName, ReaderAlwaysGetsAWholeName)
{
    SharedName name ("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    std::atomic<bool> done { false };

    std::thread writer ([&]
                        {
                            for (int i = 0; i < 200000; ++i)
                                name.write (std::string (80, (char) ('a' + i % 3)));
                            done = true; });

    int torn = 0;
    while (! done)
    {
        const auto s = name.read();
        if (s.size() != 80 || s.find_first_not_of (s[0]) != std::string::npos)
            ++torn;
    }

    writer.join();
    EXPECT_EQ (torn, 0);
}
