/*
 * Tests RequestMailbox, which collects posted requests and serves them through a RequestServer in
 * a fixed order, and PreparedPresets, which holds posted preset values until serving no longer
 * needs them. ServingLog stands in for the server and records each call in order. Its whileServing
 * hook lets a test post and serve again from inside a serve. Each post returns a receipt that is
 * greater than every receipt posted before it, and hasServed reports whether that receipt's
 * request has been handled.
 */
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

        // The hook runs only when a test has set it, from inside randomise, the last step of a
        // serve.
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

    // Posted in the reverse of the serving order, to show that the order comes from the mailbox
    // and not from posting.
    const auto randomise = mailbox.postRandomise();
    const auto clear = mailbox.postMidiMapClear();
    const auto load = mailbox.postPresetLoad (4);
    EXPECT_LT (randomise, clear);
    EXPECT_LT (clear, load);
    EXPECT_TRUE (mailbox.isPresetLoadPending() && mailbox.isMidiMapClearPending() && mailbox.isRandomisePending());
    EXPECT_FALSE (mailbox.hasServed (randomise));

    // serve returns true when this call got to serve, even when nothing was pending, as the second
    // serve below shows.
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

    // Two loads collapse into one: only index 2 is loaded, yet both receipts count as served.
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

    // Re-entry from inside a serve: the clear posted there must wait, and the nested serve finds
    // the claim taken and returns false.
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
    // With the hook removed, the next serve handles the clear left waiting.
    mailbox.serve (server);
    EXPECT_TRUE (mailbox.hasServed (late));
    EXPECT_EQ (server.log, (std::vector<std::string> { "randomise", "clear" }));
}

// The last load posted wins, whatever its kind; a program change's load is served as one
// (the undo history keeps the values before it) only while it is the last posted.
TEST (RequestMailbox, TheLastLoadPostedWinsWhateverItsKind)
{
    using Post = std::function<RequestMailbox::Receipt (RequestMailbox&, const PreparedPreset&)>;
    const Post list7 = [] (RequestMailbox& m, const PreparedPreset&) { return m.postPresetLoad (7); };
    const Post values = [] (RequestMailbox& m, const PreparedPreset& p) { return m.postPresetLoad (p); };
    const Post program3 = [] (RequestMailbox& m, const PreparedPreset&) { return m.postProgramChange (3); };

    struct Case
    {
        const char* name;
        Post first, second; // second may be empty
        const char* served;
    };

    const Case cases[] = {
        { "values after a list position", list7, values, "load Prepared" },
        { "a list position after values", values, list7, "load 7" },
        { "a program change", program3, {}, "program 3" },
        { "a list position after a program change", program3, list7, "load 7" },
        { "values after a program change", program3, values, "load Prepared" },
        { "a program change after a list position", list7, program3, "program 3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RequestMailbox mailbox;
        ServingLog server;
        PreparedPreset prepared;
        prepared.values.presetName = "Prepared";

        const auto first = c.first (mailbox, prepared);
        // With no second post, the first receipt stands in for both, so the hasServed check still
        // covers every receipt posted.
        const auto second = c.second ? c.second (mailbox, prepared) : first;

        if (c.second)
            EXPECT_LT (first, second);

        EXPECT_TRUE (mailbox.isPresetLoadPending());

        mailbox.serve (server);
        // Exactly one load is served in every case, the one the later post asked for.
        EXPECT_EQ (server.log, (std::vector<std::string> { c.served }));
        EXPECT_TRUE (mailbox.hasServed (first) && mailbox.hasServed (second));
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
    // Neither preset has been served, so a serve may still read either one and both are kept.
    EXPECT_EQ (prepared.numKept(), 2u) << "nothing served yet: both stay";
    EXPECT_FALSE (mailbox.hasServed (one) || mailbox.hasServed (two));

    mailbox.serve (server);
    // Only the later preset loads, since the last load posted wins.
    EXPECT_EQ (server.log, (std::vector<std::string> { "load Two" }));

    // The next post drops what was posted before the served preset.
    values.presetName = "Three";
    // This post drops One, which was posted before the served Two, leaving Two and Three.
    prepared.post (values, false);
    EXPECT_EQ (prepared.numKept(), 2u);

    mailbox.serve (server);
    EXPECT_EQ (server.log, (std::vector<std::string> { "load Two", "load Three" }));
}
