/*
 * Tests LastEdit, which holds the index and real value of the most recent parameter edit. It reads
 * index -1 before any write, and each write replaces both fields together. The threaded test
 * checks that a read never pairs one write's index with another write's value.
 */
#include "params/LastEdit.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST (LastEdit, NoneUntilWrittenThenTheLastEditWhole)
{
    LastEdit last;
    EXPECT_EQ (last.read().index, -1);

    last.write (7, 800.0f);
    last.write (0, -1.5f);
    EXPECT_EQ (last.read().index, 0);
    EXPECT_EQ (last.read().realValue, -1.5f);

    last.write (131, 11000.0f);
    EXPECT_EQ (last.read().index, 131);
    EXPECT_EQ (last.read().realValue, 11000.0f);
}

// Each writer's value is 100 * index + 0.25, so the reader can recompute it from the index read;
// any mismatch counts as a torn read.
TEST (LastEdit, ReaderNeverSeesOneEditsIndexWithAnothersValueWhileSeveralThreadsWrite)
{
    // More writers than cores, each writing its own index with a value that names it.
    LastEdit last;
    std::atomic<bool> stop { false };
    std::vector<std::thread> writers;

    for (int index = 0; index < 4; ++index)
        writers.emplace_back ([&, index]
                              {
            while (! stop.load())
                last.write (index, 100.0f * (float) index + 0.25f); });

    int mixed = 0;

    for (int i = 0; i < 200000; ++i)
    {
        const auto edit = last.read();

        // Index -1 means nothing has been written yet, so there is nothing to compare.
        if (edit.index >= 0)
            mixed += edit.realValue != 100.0f * (float) edit.index + 0.25f;
    }

    // The flag must be set before joining, or the writer loops never end and join blocks.
    stop = true;

    for (auto& w : writers)
        w.join();

    EXPECT_EQ (mixed, 0);
}
