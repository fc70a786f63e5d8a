#include "plugin/RequestMailbox.h"
#include "plugin/PreparedPresets.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
/** Notes what serving did, in order; can post more while serving, as a slow load might
    see the editor post. */
struct ServingLog : RequestServer
{
    void loadRequestedPreset (int index) override { log.push_back ("load " + std::to_string (index)); }
    void loadPresetForProgramChange (int index) override { log.push_back ("program " + std::to_string (index)); }
    void loadPreparedPreset (const PreparedPreset& preset) override { log.push_back ("load " + preset.values.presetName); }
    void clearMidiMap() override { log.push_back ("clear"); }
    void randomise() override
    {
        log.push_back ("randomise");

        if (whileServing)
            whileServing();
    }

    std::vector<std::string> log;
    std::function<void()> whileServing;
};
} // namespace

TEST (RequestMailbox, ServesInTheOrderLoadClearRandomiseAndGivesReceipts)
{
    RequestMailbox mailbox;
    ServingLog server;

    const auto randomise = mailbox.postRandomise();
    const auto clear = mailbox.postMidiMapClear();
    const auto load = mailbox.postPresetLoad (4);
    EXPECT_LT (randomise, clear);
    EXPECT_LT (clear, load);
    EXPECT_TRUE (mailbox.isPresetLoadPending() && mailbox.isMidiMapClearPending() && mailbox.isRandomisePending());
    EXPECT_FALSE (mailbox.hasServed (randomise));

    EXPECT_TRUE (mailbox.serve (server));
    EXPECT_EQ (server.log, (std::vector<std::string> { "load 4", "clear", "randomise" }));
    EXPECT_TRUE (mailbox.hasServed (randomise) && mailbox.hasServed (clear) && mailbox.hasServed (load));
    EXPECT_FALSE (mailbox.isPresetLoadPending() || mailbox.isMidiMapClearPending() || mailbox.isRandomisePending());

    // Nothing pending: serving does nothing.
    server.log.clear();
    EXPECT_TRUE (mailbox.serve (server));
    EXPECT_TRUE (server.log.empty());
}

TEST (RequestMailbox, ARequestPostedTwiceIsServedOnceWithBothReceipts)
{
    RequestMailbox mailbox;
    ServingLog server;

    const auto first = mailbox.postPresetLoad (1);
    const auto second = mailbox.postPresetLoad (2);
    mailbox.serve (server);

    EXPECT_EQ (server.log, (std::vector<std::string> { "load 2" })) << "the last position asked for";
    EXPECT_TRUE (mailbox.hasServed (first) && mailbox.hasServed (second));
}

TEST (RequestMailbox, ARequestPostedWhileServingWaitsForTheNextServeAndOnlyOneServesAtATime)
{
    RequestMailbox mailbox;
    ServingLog server;
    RequestMailbox::Receipt late = 0;
    bool nestedServed = true;

    server.whileServing = [&]
    {
        late = mailbox.postMidiMapClear();
        nestedServed = mailbox.serve (server);
    };

    mailbox.postRandomise();
    mailbox.serve (server);

    EXPECT_FALSE (nestedServed) << "another caller finds the claim taken";
    EXPECT_FALSE (mailbox.hasServed (late));
    EXPECT_TRUE (mailbox.isMidiMapClearPending());

    server.whileServing = nullptr;
    mailbox.serve (server);
    EXPECT_TRUE (mailbox.hasServed (late));
    EXPECT_EQ (server.log, (std::vector<std::string> { "randomise", "clear" }));
}

TEST (RequestMailbox, TheLastLoadPostedWinsWhetherAListPositionOrPreparedValues)
{
    struct Case
    {
        const char* name;
        bool listFirst;
        const char* served;
    };

    const Case cases[] = {
        { "values after a list position", true, "load Prepared" },
        { "a list position after values", false, "load 7" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RequestMailbox mailbox;
        ServingLog server;
        PreparedPreset prepared;
        prepared.values.presetName = "Prepared";

        const auto first = c.listFirst ? mailbox.postPresetLoad (7) : mailbox.postPresetLoad (prepared);
        const auto second = c.listFirst ? mailbox.postPresetLoad (prepared) : mailbox.postPresetLoad (7);
        EXPECT_LT (first, second);
        EXPECT_TRUE (mailbox.isPresetLoadPending());

        mailbox.serve (server);
        EXPECT_EQ (server.log, (std::vector<std::string> { c.served }));
        EXPECT_TRUE (mailbox.hasServed (first) && mailbox.hasServed (second));
    }
}

// A program change's load is served as such (the undo history keeps the values before it)
// only while it is the last load posted.
TEST (RequestMailbox, AProgramChangeIsServedAsOneOnlyWhileItIsTheLastLoadPosted)
{
    struct Case
    {
        const char* name;
        std::function<void (RequestMailbox&, const PreparedPreset&)> post;
        const char* served;
    };

    const Case cases[] = {
        { "a program change", [] (RequestMailbox& m, const PreparedPreset&)
          { m.postProgramChange (3); },
          "program 3" },
        { "a list choice after it", [] (RequestMailbox& m, const PreparedPreset&)
          { m.postProgramChange (3); m.postPresetLoad (5); },
          "load 5" },
        { "values after it", [] (RequestMailbox& m, const PreparedPreset& p)
          { m.postProgramChange (3); m.postPresetLoad (p); },
          "load Prepared" },
        { "a program change after a list choice", [] (RequestMailbox& m, const PreparedPreset&)
          { m.postPresetLoad (5); m.postProgramChange (4); },
          "program 4" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RequestMailbox mailbox;
        ServingLog server;
        PreparedPreset prepared;
        prepared.values.presetName = "Prepared";

        c.post (mailbox, prepared);
        mailbox.serve (server);
        EXPECT_EQ (server.log, (std::vector<std::string> { c.served }));
    }
}

TEST (PreparedPresets, KeepsEveryPresetAServeMayStillReadAndDropsTheRest)
{
    RequestMailbox mailbox;
    ServingLog server;
    PreparedPresets prepared (mailbox);
    ParameterState values;

    values.presetName = "One";
    const auto one = prepared.post (values, true);
    values.presetName = "Two";
    const auto two = prepared.post (values, true);
    EXPECT_EQ (prepared.numKept(), 2u) << "nothing served yet: both stay";
    EXPECT_FALSE (mailbox.hasServed (one) || mailbox.hasServed (two));

    mailbox.serve (server);
    EXPECT_EQ (server.log, (std::vector<std::string> { "load Two" }));

    // The next post drops what was posted before the served preset.
    values.presetName = "Three";
    prepared.post (values, false);
    EXPECT_EQ (prepared.numKept(), 2u);

    mailbox.serve (server);
    EXPECT_EQ (server.log, (std::vector<std::string> { "load Two", "load Three" }));
}
