/*
 * Tests each module panel on its own, built against a bare processor. It checks which parameter
 * each knob, slot and switch is bound to, where the parts land at several sizes, and how clicks,
 * list choices, automation and the random-exclusion lock reach the processor or the screen.
 * Helpers gather a panel's bound indices in a fixed order, so a whole panel compares as one
 * vector. inspect pairs a panel type with such a reader in a function that builds the panel only
 * when called. HostEventLog records what the host is told, so tests can check that an edit arrives
 * as one begin, set, end gesture and that polling writes nothing back.
 */
#include "../EditorTestSupport.h"
#include "editor/MorvantaLook.h"
#include "editor/controls/BufferComponent.h"
#include "editor/controls/CrusherComponent.h"
#include "editor/controls/DryWetComponent.h"
#include "editor/controls/FilterComponent.h"
#include "editor/controls/LfoComponent.h"
#include "editor/controls/MixerComponent.h"
#include "editor/controls/MultiplierComponent.h"
#include <functional>
#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;

class ModulePanelTest : public ::testing::Test
{
protected:
    /** A click as the user makes it: the button flips its state, then tells its listeners. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        // triggerClick only posts the click as a message, so the loop runs for 20 ms to deliver it
        // before the test reads the result.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    // Each test gets a fresh fixture, so every test starts from the processor's default values.
    MorvantaAudioProcessor processor;
};

// Order: the three knob parameters, then each slot's source followed by its depth. For Buffer 1
// that gives 0, 1, 2, then 56, 57, 58, 59, 60, 61.
template <typename Panel>
std::vector<int> threeKnobBindings (Panel& p)
{
    std::vector<int> v;
    for (int c = 0; c < 3; ++c)
        v.push_back (p.getKnob (c).parameterIndex);
    for (int c = 0; c < 3; ++c)
    {
        v.push_back (p.getTarget (c).getParameterIndex());
        v.push_back (p.getDepth (c).getParameterIndex());
    }
    return v;
}

// The same order lfoExpected builds, so the two vectors compare element by element.
std::vector<int> lfoBindings (LfoComponent& p)
{
    return { p.getWaveKnob().parameterIndex, p.getRateKnob().parameterIndex, p.getSyncedRateKnob().parameterIndex, p.getMultiplyParameter(), p.getSyncParameter(), p.getWaveTarget().getParameterIndex(), p.getWaveDepth().getParameterIndex(), p.getRateTarget().getParameterIndex(), p.getRateDepth().getParameterIndex() };
}

std::vector<int> mixerBindings (MixerComponent& p)
{
    return { p.getSourceAParameter(), p.getSourceBParameter(), p.getMixKnob().parameterIndex, p.getTarget().getParameterIndex(), p.getDepth().getParameterIndex() };
}

// LFO n owns five consecutive parameters from 20 + 5(n - 1) and four slot parameters from 94 + 4(n
// - 1). The list follows lfoBindings' order, so synced rate (offset 4) comes before multiply (2)
// and sync (3). For LFO 2, k = 1 gives 25, 26, 29, 27, 28, then 98 to 101.
std::vector<int> lfoExpected (int n)
{
    const int k = n - 1;
    return { 20 + 5 * k, 21 + 5 * k, 24 + 5 * k, 22 + 5 * k, 23 + 5 * k, 94 + 4 * k, 95 + 4 * k, 96 + 4 * k, 97 + 4 * k };
}

// Mixer n owns sources A and B and Mix from 40 + 3(n - 1), and its slot pair from 110 + 2(n - 1).
// Mixer 3 gives 46, 47, 48, 114, 115.
std::vector<int> mixerExpected (int n)
{
    const int k = n - 1;
    return { 40 + 3 * k, 41 + 3 * k, 42 + 3 * k, 110 + 2 * k, 111 + 2 * k };
}

/** Builds a panel and reads what it is bound to, and its tag's component name. */
using Inspection = std::function<std::vector<int> (ParameterAccess& parameters, juce::String& tagName)>;

// number and read are captured by value, so the returned function can sit in a table and run
// later. The panel lives only for one call, so its tag name is copied out before it is destroyed.
template <typename Panel, typename Read>
Inspection inspect (int number, Read read)
{
    return [number, read] (ParameterAccess& parameters, juce::String& tagName)
    {
        // The title string plays no part in the checks.
        Panel panel (parameters, number, "title");
        tagName = panel.getSourceTag().getName();
        return read (panel);
    };
}

std::vector<int> multiplierBindings (MultiplierComponent& p)
{
    return { p.getSourceAParameter(), p.getSourceBParameter() };
}
} // namespace

TEST_F (ModulePanelTest, EveryPanelIsBoundToItsModulesParameters)
{
    // Knobs, then (source, depth) of each slot; LFOs: wave, rate, synced rate, multiply,
    // sync, then the slots; Mixers: sources A and B, Mix, then the slot.
    struct Case
    {
        const char* panel;
        Inspection inspection;
        std::vector<int> expected;
        juce::String tagName;
    };

    // Taking the base panel type lets one reader serve Buffer, Filter and Crusher panels alike.
    const auto threeKnob = [] (ThreeKnobModulePanel& p)
    { return threeKnobBindings (p); };

    // Numbers outside each module's range are included on purpose: those cases pin down which
    // module the panel falls back to.
    const Case cases[] = {
        { "Buffer 1", inspect<BufferComponent> (1, threeKnob), { 0, 1, 2, 56, 57, 58, 59, 60, 61 }, "Src_Buffer1" },
        { "Buffer 2", inspect<BufferComponent> (2, threeKnob), { 3, 4, 5, 62, 63, 64, 65, 66, 67 }, "Src_Buffer2" },
        { "Buffer 7 is module 2", inspect<BufferComponent> (7, threeKnob), { 3, 4, 5, 62, 63, 64, 65, 66, 67 }, "Src_Buffer2" },
        { "Filter 1", inspect<FilterComponent> (1, threeKnob), { 6, 7, 8, 68, 69, 70, 71, 72, 73 }, "Src_Filter1" },
        { "Filter 2", inspect<FilterComponent> (2, threeKnob), { 9, 10, 11, 74, 75, 76, 77, 78, 79 }, "Src_Filter2" },
        { "Crusher 1", inspect<CrusherComponent> (1, threeKnob), { 12, 13, 14, 80, 81, 82, 83, 84, 85 }, "Src_Crusher1" },
        { "Crusher 2", inspect<CrusherComponent> (2, threeKnob), { 15, 16, 17, 86, 87, 88, 89, 90, 91 }, "Src_Crusher2" },
        { "LFO 1", inspect<LfoComponent> (1, lfoBindings), lfoExpected (1), "Src_Lfo1" },
        { "LFO 2", inspect<LfoComponent> (2, lfoBindings), lfoExpected (2), "Src_Lfo2" },
        { "LFO 3", inspect<LfoComponent> (3, lfoBindings), lfoExpected (3), "Src_Lfo3" },
        { "LFO 4", inspect<LfoComponent> (4, lfoBindings), lfoExpected (4), "Src_Lfo4" },
        { "LFO 0 is LFO 4", inspect<LfoComponent> (0, lfoBindings), lfoExpected (4), "Src_Lfo4" },
        { "Mixer 1", inspect<MixerComponent> (1, mixerBindings), mixerExpected (1), "Src_Mixer1" },
        { "Mixer 2", inspect<MixerComponent> (2, mixerBindings), mixerExpected (2), "Src_Mixer2" },
        { "Mixer 3", inspect<MixerComponent> (3, mixerBindings), mixerExpected (3), "Src_Mixer3" },
        { "Mixer 4", inspect<MixerComponent> (4, mixerBindings), mixerExpected (4), "Src_Mixer4" },
        { "Mixer 9 is Mixer 4", inspect<MixerComponent> (9, mixerBindings), mixerExpected (4), "Src_Mixer4" },
        { "Multiplier 1", inspect<MultiplierComponent> (1, multiplierBindings), { 52, 53 }, "Src_Multiplier1" },
        { "Multiplier 2", inspect<MultiplierComponent> (2, multiplierBindings), { 54, 55 }, "Src_Multiplier2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panel);
        juce::String tagName;
        // Each inspection builds its panel on the fixture's processor right here and drops it
        // before the next case.
        EXPECT_EQ (c.inspection (processor, tagName), c.expected);
        EXPECT_EQ (tagName, c.tagName);
    }

    // The output panel takes no module number and has a single slot.
    DryWetComponent dryWet { processor };
    const std::vector<int> dryWetBound { dryWet.getDryWetKnob().parameterIndex, dryWet.getGainKnob().parameterIndex, dryWet.getTarget().getParameterIndex(), dryWet.getDepth().getParameterIndex() };
    EXPECT_EQ (dryWetBound, (std::vector<int> { 18, 19, 92, 93 }));
}

TEST_F (ModulePanelTest, ThreeKnobPanelLayoutScalesWithTheHalvesToEven)
{
    struct Case
    {
        int width, height;
        int knobX[3];
        Rect knobSize, target, depth, tag;
    };

    // The expected x values are 0.05, 0.375 and 0.7 of the width, and the knob width is a quarter
    // of it. Where that lands on a half, the test expects the even neighbour: 12.5 gives 12, 187.5
    // gives 188, 171.5 gives 172 and a width of 62.5 gives 62.
    const Case cases[] = {
        { 250, 175, { 12, 94, 175 }, { 0, 35, 62, 79 }, { 12, 122, 62, 18 }, { 12, 149, 62, 18 }, { 0, 0, 250, 26 } },
        // 0.15f x 350 lies just above 52.5 in single precision, so the tag is 53 high.
        { 500, 350, { 25, 188, 350 }, { 0, 70, 125, 158 }, { 25, 245, 125, 35 }, { 25, 298, 125, 35 }, { 0, 0, 500, 53 } },
        { 245, 149, { 12, 92, 172 }, { 0, 30, 61, 67 }, { 12, 104, 61, 15 }, { 12, 127, 61, 15 }, { 0, 0, 245, 22 } },
    };

    // One panel is resized through all three sizes, so each layout must follow from the current
    // size alone, not from the previous one.
    BufferComponent panel (processor, 1, "Buffer 1");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        panel.setSize (c.width, c.height);

        for (int col = 0; col < 3; ++col)
            EXPECT_EQ (panel.getKnob (col).getBounds(), c.knobSize.withX (c.knobX[col]));

        EXPECT_EQ (panel.getTarget (0).getBounds(), c.target);
        EXPECT_EQ (panel.getDepth (0).getBounds(), c.depth);
        EXPECT_EQ (panel.getSourceTag().getBounds(), c.tag);
        // The tag shows the title passed to the constructor.
        EXPECT_EQ (panel.getSourceTag().getText(), "Buffer 1");
    }
}

TEST_F (ModulePanelTest, DryWetLayoutAndHeaderFont)
{
    DryWetComponent panel { processor };
    EXPECT_EQ (panel.getHeader().getText(), "Output");

    panel.setSize (250, 175);
    // The header is 0.15 of the height: 26.25 rounds to 26 at 175 high.
    EXPECT_EQ (panel.getHeader().getBounds(), Rect (0, 0, 250, 26));
    EXPECT_EQ (panel.getDryWetKnob().getBounds(), Rect (25, 35, 88, 79));
    EXPECT_EQ (panel.getGainKnob().getBounds(), Rect (138, 39, 88, 114));
    EXPECT_EQ (panel.getTarget().getBounds(), Rect (25, 122, 88, 18));
    EXPECT_EQ (panel.getDepth().getBounds(), Rect (25, 149, 88, 18));
    // The header font scales with the panel's height: 19 at 175 high, 38 at twice that.
    EXPECT_NEAR (panel.getHeader().getFont().getHeight(), 19.0f, 1.0e-4f);

    panel.setSize (500, 350);
    // 0.65f x 350 falls just short of 227.5 in single precision.
    EXPECT_EQ (panel.getGainKnob().getBounds(), Rect (275, 79, 175, 227));
    EXPECT_NEAR (panel.getHeader().getFont().getHeight(), 38.0f, 1.0e-4f);
}

TEST_F (ModulePanelTest, LfoAndMixerLayouts)
{
    LfoComponent lfo (processor, 1, "LFO 1");
    lfo.setSize (200, 140);
    EXPECT_EQ (lfo.getSyncButton().getBounds(), Rect (80, 28, 40, 17));
    // The label lies exactly over its button, and the synced rate knob below exactly over the free
    // one, since only one of the two shows at a time.
    EXPECT_EQ (lfo.getSyncLabel().getBounds(), lfo.getSyncButton().getBounds());
    EXPECT_EQ (lfo.getMultButton().getBounds(), Rect (80, 63, 40, 17));
    EXPECT_EQ (lfo.getMultLabel().getBounds(), lfo.getMultButton().getBounds());
    EXPECT_EQ (lfo.getWaveKnob().getBounds(), Rect (10, 28, 60, 63));
    EXPECT_EQ (lfo.getRateKnob().getBounds(), Rect (130, 28, 60, 63));
    EXPECT_EQ (lfo.getSyncedRateKnob().getBounds(), lfo.getRateKnob().getBounds());
    EXPECT_EQ (lfo.getWaveTarget().getBounds(), Rect (10, 98, 60, 14));
    EXPECT_EQ (lfo.getRateDepth().getBounds(), Rect (130, 119, 60, 14));
    EXPECT_EQ (lfo.getSourceTag().getBounds(), Rect (0, 0, 200, 21));
    EXPECT_NEAR (lfo.getSyncLabel().getFont().getHeight(), 12.0f, 1.0e-4f);

    lfo.setSize (196, 149);
    // At 149 high the font is 12 x 149 / 140, about 12.77.
    EXPECT_NEAR (lfo.getMultLabel().getFont().getHeight(), 12.0f * 149.0f / 140.0f, 1.0e-3f);

    MixerComponent mixer (processor, 1, "Mixer 1");
    mixer.setSize (200, 140);
    EXPECT_EQ (mixer.getSourceABox().getBounds(), Rect (10, 35, 110, 17));
    EXPECT_EQ (mixer.getSourceBBox().getBounds(), Rect (10, 98, 110, 17));
    EXPECT_EQ (mixer.getMixKnob().getBounds(), Rect (130, 28, 60, 63));
    EXPECT_EQ (mixer.getTarget().getBounds(), Rect (130, 98, 60, 14));
    EXPECT_EQ (mixer.getDepth().getBounds(), Rect (130, 119, 60, 14));

    MultiplierComponent multiplier (processor, 1, "Multiplier 1");
    multiplier.setSize (200, 140);
    // The Multiplier's source boxes are centred: (200 - 110) / 2 = 45.
    EXPECT_EQ (multiplier.getSourceABox().getBounds(), Rect (45, 35, 110, 17));
    EXPECT_EQ (multiplier.getSourceBBox().getBounds(), Rect (45, 98, 110, 17));
    EXPECT_EQ (multiplier.getSourceTag().getBounds(), Rect (0, 0, 200, 21));
}

TEST_F (ModulePanelTest, SyncClickWritesTheSwitchAndSwapsTheRateControls)
{
    LfoComponent lfo (processor, 2, "LFO 2");
    // The first poll sets which rate control shows; sync starts off, so the free rate knob shows.
    lfo.poll();
    EXPECT_TRUE (lfo.getRateKnob().isVisible());
    EXPECT_FALSE (lfo.getSyncedRateKnob().isVisible());

    HostEventLog log (processor);
    click (lfo.getSyncButton());

    EXPECT_EQ (processor.getParameter (28), 1.0f);
    // One click makes one gesture on parameter 28, LFO 2's sync switch, and nothing more.
    EXPECT_EQ (log.events, (std::vector<std::string> { "begin 28", "set 28 1.000000", "end 28" }));
    EXPECT_FALSE (lfo.getRateKnob().isVisible());
    EXPECT_TRUE (lfo.getSyncedRateKnob().isVisible());

    lfo.getSyncedRateKnob().poll();
    // Never written, the synced rate reads 1/16 once polled.
    EXPECT_EQ (lfo.getSyncedRateKnob().getLabel().getText(), "1/16");

    click (lfo.getSyncButton());
    EXPECT_EQ (processor.getParameter (28), 0.0f);
    EXPECT_TRUE (lfo.getRateKnob().isVisible());
    EXPECT_FALSE (lfo.getSyncedRateKnob().isVisible());

    // The rate slot stays on the free Rate's routing whichever control shows.
    EXPECT_EQ (lfo.getRateTarget().getParameterIndex(), 100);
}

TEST_F (ModulePanelTest, MultiplyClickToggles)
{
    LfoComponent lfo (processor, 1, "LFO 1");

    click (lfo.getMultButton());
    EXPECT_EQ (processor.getParameter (22), 1.0f);
    // Parameter 22 is LFO 1's multiply switch; the display shows the switch as On or Off.
    EXPECT_EQ (processor.getParamDisplayName(), "LFO1_Rate_Multiply");
    EXPECT_EQ (processor.getParamDisplayText(), "On");

    click (lfo.getMultButton());
    EXPECT_EQ (processor.getParameter (22), 0.0f);
    EXPECT_EQ (processor.getParamDisplayText(), "Off");
}

TEST_F (ModulePanelTest, AutomationOfTheSwitchesShowsWithoutWritingBack)
{
    LfoComponent lfo (processor, 3, "LFO 3");
    HostEventLog log (processor);

    // Any value above 0 counts as on.
    processor.setParameter (33, 0.01f);
    // Parameter 33 is LFO 3's sync and 32 its multiply; both are set from the host side, not by a
    // click.
    processor.setParameter (32, 0.5f);
    lfo.poll();

    EXPECT_TRUE (lfo.getSyncButton().getToggleState());
    EXPECT_TRUE (lfo.getMultButton().getToggleState());
    EXPECT_TRUE (lfo.getSyncedRateKnob().isVisible());
    EXPECT_FALSE (lfo.getRateKnob().isVisible());

    processor.setParameter (33, 0.0f);
    lfo.poll();
    EXPECT_FALSE (lfo.getSyncButton().getToggleState());
    EXPECT_TRUE (lfo.getRateKnob().isVisible());

    // Polling moved both buttons yet told the host nothing, so automation is never echoed back as
    // an edit.
    EXPECT_TRUE (log.events.empty());
}

TEST_F (ModulePanelTest, WaveKnobShowsTheWaveTextFromTheFirstPoll)
{
    LfoComponent lfo (processor, 1, "LFO 1");
    processor.setParameter (20, 1.0f);

    lfo.getWaveKnob().poll();
    // A single poll of a wave knob that has never been polled already gives its wave text, here
    // for parameter 20 at 1.0.
    EXPECT_EQ (lfo.getWaveKnob().getLabel().getText(), "S&H");
}

TEST_F (ModulePanelTest, SourceListChoicesWriteTheSourceAsAStep)
{
    MixerComponent mixer (processor, 3, "Mixer 3");

    // The 18 items carry ids 1 to 18, one more than their position; id 0 means nothing is
    // selected.
    EXPECT_EQ (mixer.getSourceBBox().getNumItems(), 18);
    EXPECT_EQ (mixer.getSourceBBox().getItemText (0), "None");
    EXPECT_EQ (mixer.getSourceBBox().getItemId (17), 18);
    EXPECT_EQ (mixer.getSourceBBox().getSelectedId(), 0); // nothing until the first poll

    struct Case
    {
        int position;
        float stored;
        const char* text;
    };

    // Position p is stored as p / 17, so position 17 gives 1.0 and position 9 gives 9 / 17.
    const Case cases[] = { { 9, 9.0f / 17.0f, "LFO 2" }, { 0, 0.0f, "None" }, { 17, 1.0f, "Multiplier 2" }, { 14, 14.0f / 17.0f, "Mixer 3" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        HostEventLog log (processor);
        mixer.getSourceBBox().setSelectedItemIndex (c.position, juce::sendNotificationSync);

        EXPECT_EQ (processor.getParameter (47), c.stored);
        // std::to_string prints six decimals, the same form the log uses, as in "set 28 1.000000".
        EXPECT_EQ (log.events, (std::vector<std::string> { "begin 47", "set 47 " + std::to_string (c.stored), "end 47" }));
        EXPECT_EQ (processor.getParamDisplayName(), "Mixer3_SourceB");
        EXPECT_EQ (processor.getParamDisplayText(), c.text);
    }
}

TEST_F (ModulePanelTest, SourceListsFollowAutomationByTruncation)
{
    MultiplierComponent multiplier (processor, 1, "Multiplier 1");
    HostEventLog log (processor);

    struct Case
    {
        float value;
        const char* shown;
    };

    // The shown choice is value x 17 truncated: 0.99 gives 16.83, so Multiplier 1; 0.5 gives 8.5,
    // so LFO 1; 11 / 17 gives 11, so LFO 4.
    const Case cases[] = { { 1.0f, "Multiplier 2" }, { 0.99f, "Multiplier 1" }, { 0.5f, "LFO 1" }, { 0.0f, "None" }, { 11.0f / 17.0f, "LFO 4" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // Parameter 52 is Multiplier 1's source A.
        processor.setParameter (52, c.value);
        multiplier.poll();
        EXPECT_EQ (multiplier.getSourceABox().getText(), c.shown);
    }

    EXPECT_TRUE (log.events.empty());
}

TEST_F (ModulePanelTest, TheHeaderShowsALockWhileRandomLeavesTheModuleAlone)
{
    struct Panel
    {
        // Owns the panel; mark and header point into it and are valid only while component lives.
        std::unique_ptr<juce::Component> component;
        RandomLockMark* mark;
        juce::Component* header;
    };

    using Make = std::function<Panel (ParameterAccess&)>;

    // The addresses are taken before the move, because panel is empty once moved from.
    const auto withTag = [] (auto panel)
    {
        auto* mark = &panel->getLockMark();
        auto* header = &panel->getSourceTag();
        return Panel { std::move (panel), mark, header };
    };

    struct Case
    {
        const char* panel;
        Make make;
        ModuleId module;
        Rect mark; // at the design size
    };

    const Case cases[] = {
        { "Buffer 2", [&] (ParameterAccess& p)
          { return withTag (std::make_unique<BufferComponent> (p, 2, "Buffer 2")); },
          ModuleId::buffer2,
          { 228, 4, 18, 18 } },
        { "Filter 1", [&] (ParameterAccess& p)
          { return withTag (std::make_unique<FilterComponent> (p, 1, "Filter 1")); },
          ModuleId::filter1,
          { 228, 4, 18, 18 } },
        { "Crusher 2", [&] (ParameterAccess& p)
          { return withTag (std::make_unique<CrusherComponent> (p, 2, "Crusher 2")); },
          ModuleId::crusher2,
          { 228, 4, 18, 18 } },
        { "Output", [] (ParameterAccess& p)
          {
              // The output panel has a header rather than a source tag, so it can't go through
              // withTag.
              auto panel = std::make_unique<DryWetComponent> (p);
              auto* mark = &panel->getLockMark();
              auto* header = &panel->getHeader();
              return Panel { std::move (panel), mark, header };
          },
          ModuleId::output,
          { 228, 4, 18, 18 } },
        { "LFO 3", [&] (ParameterAccess& p)
          { return withTag (std::make_unique<LfoComponent> (p, 3, "LFO 3")); },
          ModuleId::lfo3,
          { 182, 3, 15, 15 } },
        { "Mixer 4", [&] (ParameterAccess& p)
          { return withTag (std::make_unique<MixerComponent> (p, 4, "Mixer 4")); },
          ModuleId::mixer4,
          { 182, 3, 15, 15 } },
        { "Multiplier 1", [&] (ParameterAccess& p)
          { return withTag (std::make_unique<MultiplierComponent> (p, 1, "Multiplier 1")); },
          ModuleId::multiplier1,
          { 182, 3, 15, 15 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.panel);
        // The processor is shared by every case in the loop, so the exclusions are cleared before
        // each one.
        processor.getExclusions().setModulesExcludedFromRandom ({});
        auto panel = c.make (processor);
        auto& component = *panel.component;
        auto& mark = *panel.mark;
        // Lays the panel out at the size it was built with; no setSize is called.
        component.resized(); // at its design size

        EXPECT_EQ (mark.getModule(), c.module);
        EXPECT_EQ (mark.getBounds(), c.mark);
        EXPECT_TRUE (panel.header->getBounds().contains (mark.getBounds()));

        const auto unlocked = component.createComponentSnapshot (component.getLocalBounds());
        // A point 72.5% down the mark, where the lock's body is drawn, must not be black while
        // unlocked and must be black once locked.
        const auto bodyCentre = mark.getBounds().getRelativePoint (0.5f, 0.725f);
        EXPECT_NE (argbAt (unlocked, bodyCentre.x, bodyCentre.y), MorvantaLook::black);

        // Another module kept out shows nothing here.
        processor.getExclusions().setExcludedFromRandom (c.module == ModuleId::buffer1 ? ModuleId::buffer2 : ModuleId::buffer1, true);
        mark.poll();
        EXPECT_FALSE (mark.isShowingLock());

        processor.getExclusions().setExcludedFromRandom (c.module, true);
        mark.poll();
        EXPECT_TRUE (mark.isShowingLock());
        const auto locked = component.createComponentSnapshot (component.getLocalBounds());
        EXPECT_EQ (argbAt (locked, bodyCentre.x, bodyCentre.y), MorvantaLook::black);

        // The header under the lock still takes the mouse (the tags drag from there).
        component.setVisible (true);
        // getComponentAt finds nothing in a component that isn't visible, hence the setVisible
        // just above. The header, not the mark, must be returned at the mark's centre.
        EXPECT_EQ (component.getComponentAt (mark.getBounds().getCentre()), panel.header);

        // Let back in, the header is drawn exactly as before.
        processor.getExclusions().setExcludedFromRandom (c.module, false);
        mark.poll();
        EXPECT_FALSE (mark.isShowingLock());
        const auto again = component.createComponentSnapshot (component.getLocalBounds());
        // Counting every pixel that differs from the first snapshot shows that the lock leaves no
        // trace once removed.
        int differing = 0;

        for (int y = 0; y < again.getHeight(); ++y)
            for (int x = 0; x < again.getWidth(); ++x)
                differing += again.getPixelAt (x, y) != unlocked.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
    }
}

TEST_F (ModulePanelTest, KnobMenusKeepTheirModuleOutOfRandomAndLetItBackIn)
{
    BufferComponent buffer (processor, 1, "Buffer 1");
    CrusherComponent crusher (processor, 2, "Crusher 2");
    LfoComponent lfo (processor, 3, "LFO 3");
    MixerComponent mixer (processor, 2, "Mixer 2");
    DryWetComponent output (processor);

    struct Case
    {
        // The synced rate knob is listed apart from the wave knob to show that both controls of
        // LFO 3 offer the same item.
        ControlMenu& menu;
        int parameter;
        ModuleId module;
        const char* item;
    };

    const Case cases[] = {
        { buffer.getKnob (0).getControlMenu(), buffer.getKnob (0).parameterIndex, ModuleId::buffer1, "Exclude Buffer 1 from RANDOM" },
        { crusher.getKnob (2).getControlMenu(), crusher.getKnob (2).parameterIndex, ModuleId::crusher2, "Exclude Crusher 2 from RANDOM" },
        { lfo.getWaveKnob().getControlMenu(), lfo.getWaveKnob().parameterIndex, ModuleId::lfo3, "Exclude LFO 3 from RANDOM" },
        { lfo.getSyncedRateKnob().getControlMenu(), lfo.getSyncedRateKnob().parameterIndex, ModuleId::lfo3, "Exclude LFO 3 from RANDOM" },
        { mixer.getMixKnob().getControlMenu(), mixer.getMixKnob().parameterIndex, ModuleId::mixer2, "Exclude Mixer 2 from RANDOM" },
        { output.getGainKnob().getControlMenu(), output.getGainKnob().parameterIndex, ModuleId::output, "Exclude Output from RANDOM" },
    };

    // The menu's items are walked in order and the last one is kept, the one that excludes the
    // module from RANDOM.
    const auto lastItemOf = [] (const juce::PopupMenu& menu)
    {
        juce::PopupMenu::Item last;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            last = it.getItem();

        return last;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.item);
        processor.getExclusions().setModulesExcludedFromRandom ({});
        // The history is cleared so that the two undos below reach exactly the two choices made
        // here.
        processor.getEditHistory().clear();

        // The menu is built for this knob's parameter, and its item runs through action without
        // the menu ever being shown.
        auto item = lastItemOf (c.menu.build (c.parameter));
        EXPECT_EQ (item.text, c.item);
        EXPECT_FALSE (item.isTicked);
        EXPECT_NE (item.itemID, 0); // an item with no result cannot be chosen
        item.action();
        // ModuleSet().with yields the set holding only this module, so no other module may be
        // excluded as a side effect.
        EXPECT_EQ (processor.getExclusions().getModulesExcludedFromRandom(), ModuleSet().with (c.module));

        item = lastItemOf (c.menu.build (c.parameter));
        // The rebuilt menu ticks the item, and choosing it again lets the module back in.
        EXPECT_TRUE (item.isTicked);
        item.action();
        EXPECT_EQ (processor.getExclusions().getModulesExcludedFromRandom(), ModuleSet());

        // Each choice is one step of the history.
        ASSERT_TRUE (processor.getEditHistory().undo());
        // Undoing the second choice puts the exclusion back; undoing the first clears it.
        EXPECT_TRUE (processor.getExclusions().isExcludedFromRandom (c.module));
        ASSERT_TRUE (processor.getEditHistory().undo());
        EXPECT_FALSE (processor.getExclusions().isExcludedFromRandom (c.module));
    }
}
