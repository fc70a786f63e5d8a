/*
 * Checks how RoutingPlan splits the engine's steps into groups run over a whole stretch or sample
 * by sample, and how CycleOrder orders the steps inside each sample-by-sample group. It also
 * checks that StretchPlanner's table of selector reads agrees with the module run order. The
 * helpers feed a list of (step, source) reads into a fresh plan, build it, and turn the result
 * into short text, so each case is one expected string. As the cases show, a read becomes a span
 * from the reading step to the source's step whenever the source runs at or after the reader.
 * CycleOrder is built from an already built plan.
 */
#include "engine/RoutingPlan.h"
#include "engine/CycleOrder.h"
#include "engine/StretchPlanner.h"
#include "params/ParameterTable.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Step = RoutingPlan::Step;

// One routing read: the step that reads and the source it hears. The same list feeds both
// RoutingPlan and CycleOrder.
struct Read
{
    int step;
    Source source;
};

/** The groups as text: "b" for a step run over the whole stretch, "[first-last]" for
    steps run sample by sample together. */
std::string groupsOf (const std::vector<Read>& reads)
{
    RoutingPlan plan;
    plan.clear();

    for (const auto& r : reads)
        plan.addRead (r.step, r.source);

    plan.build();
    std::string text;

    // Each whole-stretch group prints one "b", and in the cases each b is one step. A
    // sample-by-sample group prints its inclusive step range, so Mixer 1 hearing itself gives
    // [10-10].
    for (int g = 0; g < plan.getNumGroups(); ++g)
    {
        const auto& group = plan.getGroup (g);
        text += group.perSample ? "[" + std::to_string (group.first) + "-" + std::to_string (group.last) + "]" : "b";
    }

    return text;
}

/** The parts of each sample-by-sample group as text: a step run over the chunk by its
    number, a cycle run sample by sample as "{steps}". */
std::string cycleOrderOf (const std::vector<Read>& reads)
{
    RoutingPlan plan;
    CycleOrder order;
    plan.clear();
    order.clear();

    for (const auto& r : reads)
    {
        plan.addRead (r.step, r.source);
        order.addRead (r.step, r.source);
    }

    plan.build();
    // build takes the plan, so the plan is built first; both have seen the same reads.
    order.build (plan);
    std::string text;

    for (int g = 0; g < plan.getNumGroups(); ++g)
    {
        // Whole-stretch groups have no cycle order to show, so only sample-by-sample groups
        // appear, each in brackets.
        if (! plan.getGroup (g).perSample)
            continue;

        text += "[";

        for (int p = 0; p < order.getNumParts (g); ++p)
        {
            const auto& part = order.getPart (g, p);
            std::string steps;

            // part.steps is a bit mask with bit s for step s. Scanning from low to high lists a
            // part's steps in ascending order, so Buffer 1 and Mixer 2 in one cycle print as {4
            // 11}.
            for (int s = 0; s < RoutingPlan::numSteps; ++s)
                if ((part.steps & (1u << s)) != 0)
                    steps += (steps.empty() ? "" : " ") + std::to_string (s);

            text += (p == 0 ? "" : " ") + (part.perSample ? "{" + steps + "}" : steps);
        }

        text += "]";
    }

    return text;
}
} // namespace

TEST (RoutingPlan, FeedbackSpansRunSampleBySampleAndTheRestOverTheStretch)
{
    struct Case
    {
        const char* name;
        std::vector<Read> reads;
        std::string groups;
    };

    // One b per step: no read reaches back to a later source, so no step runs sample by sample.
    const std::string allSteps (RoutingPlan::numSteps, 'b');
    // Buffer 1 (step 4) fed by Mixer 2 (step 11) spans [4-11]. Spans sharing a step join: [5-7]
    // from Buffer 2 hearing Filter 2 and [6-9] from Filter 1 hearing Crusher 2 make [5-9]. Spans
    // that only touch, [4-5] and [6-7], stay two groups.
    const Case cases[] = {
        { "default patch",
          { { RoutingPlan::buffer1, Src_Input }, { RoutingPlan::buffer2, Src_Input }, { RoutingPlan::filter1, Src_Buffer1 }, { RoutingPlan::filter2, Src_Buffer2 }, { RoutingPlan::crusher1, Src_Filter1 }, { RoutingPlan::crusher2, Src_Filter2 }, { RoutingPlan::mixer1, Src_Crusher1 }, { RoutingPlan::mixer1, Src_Crusher2 }, { RoutingPlan::outputStage, Src_Mixer1 } },
          allSteps },
        { "LFO modulations read earlier LFOs", { { RoutingPlan::lfo2, Src_Lfo1 }, { RoutingPlan::filter1, Src_Lfo4 }, { RoutingPlan::outputStage, Src_Lfo2 } }, allSteps },
        { "a Mixer hearing itself", { { RoutingPlan::mixer1, Src_Mixer1 } }, "bbbbbbbbbb[10-10]bbbbbb" },
        { "Buffer 1 fed by Mixer 2", { { RoutingPlan::buffer1, Src_Mixer2 } }, "bbbb[4-11]bbbbb" },
        { "an LFO modulated by a Filter", { { RoutingPlan::lfo1, Src_Filter1 } }, "[0-6]bbbbbbbbbb" },
        { "overlapping spans join", { { RoutingPlan::buffer2, Src_Filter2 }, { RoutingPlan::filter1, Src_Crusher2 }, { RoutingPlan::mixer3, Src_Multiplier1 } }, "bbbbb[5-9]bb[12-14]bb" },
        { "touching spans stay apart", { { RoutingPlan::buffer1, Src_Buffer2 }, { RoutingPlan::filter1, Src_Filter2 } }, "bbbb[4-5][6-7]bbbbbbbbb" },
        { "the input and None are always there", { { RoutingPlan::lfo1, Src_Input }, { RoutingPlan::lfo1, Src_None } }, allSteps },
    };

    for (const auto& c : cases)
        EXPECT_EQ (groupsOf (c.reads), c.groups) << c.name;
}

TEST (RoutingPlan, ReportsWhichReadsGetThePreviousSample)
{
    RoutingPlan plan;
    plan.clear();
    // addRead returns true when the reader gets the previous sample: a Mixer hearing a later Mixer
    // or itself, or an LFO hearing a later LFO. Reading an earlier Mixer or the input returns
    // false.
    EXPECT_FALSE (plan.addRead (RoutingPlan::mixer2, Src_Mixer1));
    EXPECT_TRUE (plan.addRead (RoutingPlan::mixer2, Src_Mixer2));
    EXPECT_TRUE (plan.addRead (RoutingPlan::mixer1, Src_Mixer2));
    EXPECT_FALSE (plan.addRead (RoutingPlan::lfo1, Src_Input));
    EXPECT_TRUE (plan.addRead (RoutingPlan::lfo1, Src_Lfo2));
}

TEST (StretchPlanner, EverySelectorIsReadByTheStepOfItsModule)
{
    // A modulation's source is heard by the step of its target's module, an audio input's
    // by the module it feeds: the module the table puts the selector in.
    for (int r = 0; r < StretchPlanner::numReads; ++r)
    {
        // Each table entry pairs a selector parameter with the step that hears it.
        const auto& read = StretchPlanner::sourceRead (r);
        SCOPED_TRACE (ParameterTable::spec (read.selector).name);
        const auto module = ParameterTable::moduleOf (read.selector);
        // ASSERT ends the test before an empty optional would be dereferenced.
        ASSERT_TRUE (module.has_value());
        EXPECT_EQ (read.step, ModuleRunOrder::stepOf (*module));
    }
}

TEST (CycleOrder, OnlyCyclesRunSampleBySampleAndEveryStepAfterWhatItHears)
{
    struct Case
    {
        const char* name;
        std::vector<Read> reads;
        std::string parts;
    };

    // Steps in a cycle share one braced part; any other step runs whole over the chunk after every
    // step it hears. With no reply from Mixer 2, Buffer 1 (4) comes last, after 5 to 11. In the
    // fifth case Filter 1 (6) hears the {5 7} cycle and Buffer 1 hears Filter 1, giving {5 7} 6 4.
    // LFO pairs that share no step form separate groups, [0-1] and [2-3].
    const Case cases[] = {
        { "a Mixer hearing itself", { { RoutingPlan::mixer1, Src_Mixer1 } }, "[{10}]" },
        { "Buffer 1 fed by Mixer 2, which hears nothing of it", { { RoutingPlan::buffer1, Src_Mixer2 } }, "[5 6 7 8 9 10 11 4]" },
        { "Buffer 1 fed by Mixer 2, which hears it", { { RoutingPlan::buffer1, Src_Mixer2 }, { RoutingPlan::mixer2, Src_Buffer1 } }, "[{4 11} 5 6 7 8 9 10]" },
        { "two loops inside one span",
          { { RoutingPlan::buffer1, Src_Mixer1 }, { RoutingPlan::mixer1, Src_Input }, { RoutingPlan::mixer1, Src_Buffer1 }, { RoutingPlan::filter1, Src_Crusher1 }, { RoutingPlan::crusher1, Src_Filter1 }, { RoutingPlan::filter2, Src_Buffer2 }, { RoutingPlan::crusher2, Src_Filter2 } },
          "[{4 10} 5 {6 8} 7 9]" },
        { "a step hearing a cycle runs after all of it", { { RoutingPlan::buffer2, Src_Filter2 }, { RoutingPlan::filter2, Src_Buffer2 }, { RoutingPlan::filter1, Src_Filter2 }, { RoutingPlan::buffer1, Src_Filter1 } }, "[{5 7} 6 4]" },
        { "LFOs modulating each other", { { RoutingPlan::lfo1, Src_Lfo2 }, { RoutingPlan::lfo2, Src_Lfo1 }, { RoutingPlan::lfo3, Src_Lfo4 } }, "[{0 1}][3 2]" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (cycleOrderOf (c.reads), c.parts) << c.name;
}
