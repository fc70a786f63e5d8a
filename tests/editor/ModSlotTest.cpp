/*
 * Tests the modulation slot widgets against a fresh processor built for each test. The target
 * component takes drops of source tags and writes its source parameter as one host gesture, and it
 * shows the source's name only after a poll. The depth field mirrors its parameter on poll, writes
 * only when its slider is moved, and both scale their fonts with their height. MIDI learn and
 * unlearn modes decide what a drop does to the parameter's record.
 */
#include "EditorTestSupport.h"
#include "editor/ModDepthComponent.h"
#include "editor/patch/ModLabelComponent.h"
#include "editor/ModSourceComponent.h"
#include "editor/ModTargetComponent.h"
#include "editor/SourceTagNames.h"
#include "params/ParameterText.h"
#include <memory>

namespace
{
// The expected host-event strings spell these indices out ("begin 70", "set 71 ..."), so they must
// change together.
constexpr int filter1CutoffModSrc = 70;
constexpr int filter1CutoffModDepth = 71;
constexpr int buffer1InputLevel = 119;

class ModSlotTest : public ::testing::Test
{
protected:
    /** Drops a component with this name on the slot, as the editor's drag would. */
    void dropNamed (const juce::String& name)
    {
        // Enter is sent before the drop, so each drop follows a real drag's hover sequence and
        // must end with the colour restored.
        juce::Component tag;
        tag.setName (name);
        target.itemDragEnter (detailsFor (&tag));
        target.itemDropped (detailsFor (&tag));
    }

    // The description marks the drag as a source tag, and the source component is what carries the
    // tag's name.
    static juce::DragAndDropTarget::SourceDetails detailsFor (juce::Component* source)
    {
        return { juce::var (ModSourceComponent::dragDescription), source, { 5, 5 } };
    }

    MorvantaAudioProcessor processor;
    ModTargetComponent target { processor, filter1CutoffModSrc };
    ModDepthComponent depth { processor, filter1CutoffModDepth };
};
} // namespace

TEST_F (ModSlotTest, EveryTagDropWritesItsSourceAndThePollShowsItsName)
{
    // Walk the tags from the last to the first so every drop changes the value.
    for (int i = numSources - 1; i >= 0; --i)
    {
        SCOPED_TRACE (SourceTagNames::names[i]);
        HostEventLog log (processor);

        dropNamed (SourceTagNames::names[i]);

        // Worked value: i = 8 gives 8 / 17, about 0.470588. The next check needs that value times
        // 17 to truncate back to 8, not 7.
        const float expected = (float) i / 17.0f;
        EXPECT_EQ (processor.getParameter (filter1CutoffModSrc), expected);
        EXPECT_EQ ((int) (processor.getParameter (filter1CutoffModSrc) * 17.0f), i);
        EXPECT_EQ (target.getBackgroundColour(), juce::Colours::black);

        // std::to_string prints six decimals, so for i = 8 the set entry reads "set 70 0.470588".
        const std::vector<std::string> gesture { "begin 70", "set 70 " + std::to_string (expected), "end 70" };
        EXPECT_EQ (log.events, gesture);
        EXPECT_EQ (processor.getParamDisplayName(), "Filter1_CutoffModSrc");

        // The drop writes only the parameter, and the slot's text catches up at this poll.
        target.poll();
        EXPECT_EQ (target.getText(), juce::String (ParameterText::sourceName (i)));
    }
}

TEST_F (ModSlotTest, UnknownOrVanishedSourceOnlyRestoresTheColour)
{
    // A non-zero starting value lets any write show up. The log is made afterwards, so this setup
    // write is not counted.
    processor.setParameter (filter1CutoffModSrc, 8.0f / 17.0f);
    HostEventLog log (processor);

    // Near misses of a real tag name, by case, by a trailing space, or by not being a tag at all,
    // must each leave the value alone.
    for (const char* name : { "", "src_lfo1", "Src_Lfo1 ", "Mod Source Component", "Src_Output" })
    {
        SCOPED_TRACE (name);
        dropNamed (name);
        EXPECT_EQ (target.getBackgroundColour(), juce::Colours::black);
    }

    // A tag deleted between the start of the drag and the drop.
    auto tag = std::make_unique<juce::Component> ("Src_Mixer1");
    const auto details = detailsFor (tag.get());
    target.itemDragEnter (details);
    tag.reset();
    target.itemDropped (details);

    // With its source gone, the drop still has to clear the hover colour, while the value, the log
    // and the display name stay untouched.
    EXPECT_EQ (target.getBackgroundColour(), juce::Colours::black);
    EXPECT_EQ (processor.getParameter (filter1CutoffModSrc), 8.0f / 17.0f);
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (processor.getParamDisplayName(), "");
}

TEST_F (ModSlotTest, HoverColourLastsFromEnterToExit)
{
    juce::Component tag ("Src_Lfo1");

    EXPECT_TRUE (target.isInterestedInDragSource (detailsFor (&tag)));
    target.itemDragEnter (detailsFor (&tag));
    // While a tag hovers, the slot takes the hover colour. Exit restores black, and nothing has
    // been written.
    EXPECT_EQ (target.getBackgroundColour().getARGB(), 0x7f5bffffu);
    target.itemDragExit (detailsFor (&tag));
    EXPECT_EQ (target.getBackgroundColour(), juce::Colours::black);
    EXPECT_EQ (processor.getParameter (filter1CutoffModSrc), 0.0f);
}

TEST_F (ModSlotTest, DropRunsTheMidiLearnStep)
{
    struct Case
    {
        bool learn, unlearn;
        bool armedAfter;
        int ccAfter;
    };

    // With neither mode set, the record keeps CC 21 and stays unarmed. Learn mode leaves it armed,
    // and unlearn mode clears its CC to -1.
    const Case cases[] = {
        { false, false, false, 21 },
        { true, false, true, 21 },
        { false, true, false, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.learn) + "/" + juce::String ((int) c.unlearn));
        auto& record = processor.getParameterRecord (filter1CutoffModSrc);
        // Reset before each case, because the previous case may have armed the record or cleared
        // its CC.
        record.setCcNumber (21);
        record.setLearnArmed (false);
        processor.getMidiLearn().setLearnMode (c.learn);
        processor.getMidiLearn().setUnlearnMode (c.unlearn);

        dropNamed ("Src_Lfo2");

        EXPECT_EQ (record.isLearnArmed(), c.armedAfter);
        EXPECT_EQ (record.getCcNumber(), c.ccAfter);
    }
}

TEST_F (ModSlotTest, DepthFieldPollsValueTextAndDefault)
{
    ModDepthComponent level (processor, buffer1InputLevel);
    // The label stays empty until the first poll fills it in.
    EXPECT_EQ (level.getLabel().getText(), "");

    processor.setParameter (buffer1InputLevel, 0.25f);
    level.poll();

    EXPECT_EQ (level.getSlider().getValue(), 0.25f);
    EXPECT_EQ (level.getLabel().getText(), "25.00 %");
    EXPECT_TRUE (level.getSlider().isDoubleClickReturnEnabled());
    // A double-click sends this parameter's slider back to 1.0.
    EXPECT_EQ (level.getSlider().getDoubleClickReturnValue(), 1.0);
}

TEST_F (ModSlotTest, DepthFieldChangeIsOneGestureAndPollingWritesNothing)
{
    // The first poll happens before the log is made, so the initial sync is not counted. The poll
    // after an outside change must write nothing back.
    depth.poll();
    HostEventLog log (processor);

    processor.setParameter (filter1CutoffModDepth, 0.4f);
    depth.poll();
    EXPECT_TRUE (log.events.empty());

    // The notification is synchronous, so the whole gesture is logged before the checks below.
    depth.getSlider().setValue (0.7, juce::sendNotificationSync);

    const std::vector<std::string> gesture { "begin 71", "set 71 " + std::to_string (0.7f), "end 71" };
    EXPECT_EQ (log.events, gesture);
    EXPECT_EQ (processor.getParameter (filter1CutoffModDepth), 0.7f);
    EXPECT_EQ (processor.getParamDisplayName(), "Filter1_CutoffModDepth");
    EXPECT_EQ (processor.getParamDisplayText(), "70.00 %");
}

TEST_F (ModSlotTest, FontsFollowTheHeight)
{
    ModSourceComponent tag ("LFO 1");
    ModLabelComponent caption ("Filter 1 Cutoff");

    // Two layouts in a row: the ratio holds however often the size changes.
    for (int height : { 18, 40 })
    {
        SCOPED_TRACE (height);
        // Fonts scale as 14 per 20 pixels of height, giving 12.6 at 18 and 28 at 40.
        const float expected = 14.0f * (float) height / 20.0f;
        tag.setSize (147, height);
        target.setSize (127, height);
        depth.setSize (78, height);
        caption.setSize (127, height);

        EXPECT_NEAR (tag.getFont().getHeight(), expected, 1.0e-4f);
        EXPECT_NEAR (target.getFont().getHeight(), expected, 1.0e-4f);
        EXPECT_NEAR (depth.getLabel().getFont().getHeight(), expected, 1.0e-4f);
        EXPECT_NEAR (caption.getLabel().getFont().getHeight(), expected, 1.0e-4f);
        EXPECT_EQ (depth.getSlider().getBounds(), depth.getLocalBounds());
        EXPECT_EQ (caption.getLabel().getBounds(), caption.getLocalBounds());
    }
}
