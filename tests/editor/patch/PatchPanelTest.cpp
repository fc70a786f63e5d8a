/*
 * Tests the editor's patch panel against a real processor: where its parts sit at a fixed size,
 * what its source tags are called, which parameter pair each row is bound to, and how drops and
 * host changes reach the rows. The fixture builds a processor and a panel on the processor's
 * modulation view. Helpers poll every row, find a row by its caption and simulate dragging a
 * source tag onto a row's target. Rows show parameter values only after a poll, so tests call
 * pollAll before reading any displayed text.
 */
#include "editor/patch/PatchPanel.h"
#include "../EditorTestSupport.h"
#include "editor/SourceTagNames.h"
#include "params/ParameterText.h"
#include <set>

namespace
{
class PatchPanelTest : public ::testing::Test
{
protected:
    PatchPanelTest()
    {
        panel.setBounds (10, 28, 980, 595); // its place in a 1000 x 700 editor
    }

    // Drops and host writes change parameters but not the rows' text, so every target and depth is
    // polled before the tests read what they show.
    void pollAll()
    {
        for (int i = 0; i < PatchPanel::numRows; ++i)
        {
            panel.getRow (i).target->poll();
            panel.getRow (i).depth->poll();
        }
    }

    // Returns -1 when no caption matches, and callers pass the result straight to getRow, so the
    // caption must be spelled exactly as the panel shows it.
    int rowCaptioned (const juce::String& caption)
    {
        for (int i = 0; i < PatchPanel::numRows; ++i)
            if (panel.getRow (i).caption->getLabel().getText() == caption)
                return i;

        return -1;
    }

    void drop (int source, int row)
    {
        auto& tag = panel.getSourceTag (source);
        auto& target = *panel.getRow (row).target;
        // The drag description and the tag as source component are what let the target tell which
        // source arrives; itemDragEnter runs before itemDropped as in a real drag.
        const juce::DragAndDropTarget::SourceDetails details { juce::var (ModSourceComponent::dragDescription), &tag, { 3, 3 } };
        target.itemDragEnter (details);
        target.itemDropped (details);
    }

    /** The parameter name a caption stands for: "Filter 1 Cutoff" is Filter1_CutoffModSrc,
        "Dry/Wet Audio In" is Dry_Wet_InputSrc. */
    static juce::String sourceParameterNameFor (juce::String caption)
    {
        const bool audioIn = caption.endsWith (" Audio In");
        caption = caption.replace (" Audio In", "").replace ("/", "_");

        juce::String name;
        for (int i = 0; i < caption.length(); ++i)
        {
            // A space before a digit is dropped and any other space becomes an underscore, so
            // "Mixer 4 Mix" gives "Mixer4_Mix" and then "Mixer4_MixModSrc".
            if (caption[i] == ' ')
                name << (juce::CharacterFunctions::isDigit (caption[i + 1]) ? "" : "_");
            else
                name << juce::String::charToString (caption[i]);
        }

        return name + (audioIn ? "_InputSrc" : "ModSrc");
    }

    MorvantaAudioProcessor processor;
    PatchPanel panel { processor, processor.getModulationView() };
};
} // namespace

TEST_F (PatchPanelTest, LayoutInTheReferenceEditor)
{
    auto& first = panel.getRow (0);
    EXPECT_EQ (first.target->getBounds(), juce::Rectangle<int> (245, 36, 127, 18));
    EXPECT_EQ (first.depth->getBounds(), juce::Rectangle<int> (372, 36, 78, 18));
    EXPECT_EQ (first.caption->getBounds(), juce::Rectangle<int> (451, 36, 127, 18));

    // Row 37 sits at the bottom of the right-hand block of rows, at y 571, and shares the right
    // edge with the DESTINATION header.
    auto& lastOfB = panel.getRow (37);
    EXPECT_EQ (lastOfB.target->getBounds(), juce::Rectangle<int> (647, 571, 127, 18));
    EXPECT_EQ (lastOfB.caption->getBounds(), juce::Rectangle<int> (853, 571, 127, 18));

    EXPECT_EQ (panel.getSourceTag (Src_None).getBounds(), juce::Rectangle<int> (49, 48, 147, 18));
    EXPECT_EQ (panel.getSourceTag (Src_Multiplier2).getBounds(), juce::Rectangle<int> (49, 553, 147, 18));

    ASSERT_EQ (panel.getNumHeaders(), 7);
    EXPECT_EQ (panel.getHeader (0).getText(), "SOURCE");
    EXPECT_EQ (panel.getHeader (0).getBounds(), juce::Rectangle<int> (0, 0, 245, 30));
    EXPECT_EQ (panel.getHeader (6).getText(), "DESTINATION");
    EXPECT_EQ (panel.getHeader (6).getBounds(), juce::Rectangle<int> (853, 0, 127, 30));

    // Text scales with the panel's height: 16 * 595 / 600 is about 15.87, and the headers use that
    // same height.
    EXPECT_NEAR (panel.getFont().getHeight(), 16.0f * 595.0f / 600.0f, 1.0e-3f);
    for (int i = 0; i < panel.getNumHeaders(); ++i)
        EXPECT_NEAR (panel.getHeader (i).getFont().getHeight(), 15.87f, 0.01f);

    EXPECT_NEAR (first.target->getFont().getHeight(), 12.6f, 1.0e-4f);

    // No child overlaps another.
    for (auto* a : panel.getChildren())
        for (auto* b : panel.getChildren())
            if (a != b)
            {
                EXPECT_FALSE (a->getBounds().intersects (b->getBounds())) << a->getName() << " / " << b->getName();
            }
}

TEST_F (PatchPanelTest, TagsCarryTheirSourceNames)
{
    for (int i = 0; i < numSources; ++i)
    {
        EXPECT_EQ (panel.getSourceTag (i).getName(), juce::String (SourceTagNames::names[i]));
        EXPECT_EQ (panel.getSourceTag (i).getText(), juce::String (ParameterText::sourceName (i)));
    }
}

TEST_F (PatchPanelTest, EveryRowIsBoundToTheParametersItsCaptionNames)
{
    std::set<int> sources;

    for (int i = 0; i < PatchPanel::numRows; ++i)
    {
        auto& row = panel.getRow (i);
        const auto caption = row.caption->getLabel().getText();
        SCOPED_TRACE (caption);

        // Each row binds a pair of parameters, the source and, right after it, the depth.
        const int source = row.target->getParameterIndex();
        EXPECT_EQ (processor.getParameterName (source), sourceParameterNameFor (caption));
        EXPECT_EQ (row.depth->getParameterIndex(), source + 1);
        sources.insert (source);
    }

    // Every routing of the table appears once: the 31 modulations and the 7 audio inputs.
    EXPECT_EQ (sources.size(), 38u);
    // 38 pairs two apart span 56 + 2 * 37 = 130, so the rows cover one unbroken run of pairs.
    EXPECT_EQ (*sources.begin(), 56);
    EXPECT_EQ (*sources.rbegin(), 130);
}

TEST_F (PatchPanelTest, DropsRouteAndShowAfterOnePoll)
{
    const int filter1AudioIn = rowCaptioned ("Filter 1 Audio In");
    const int dryWetAudioIn = rowCaptioned ("Dry/Wet Audio In");

    drop (Src_Mixer2, filter1AudioIn);
    drop (Src_None, dryWetAudioIn);

    // A drop writes the parameter at once, with no poll needed: 13/17 for Mixer 2 and 0 for None.
    EXPECT_EQ (processor.getParameter (122), 13.0f / 17.0f);
    EXPECT_EQ (processor.getParameter (130), 0.0f);

    pollAll();
    EXPECT_EQ (panel.getRow (filter1AudioIn).target->getText(), "Mixer 2");
    EXPECT_EQ (panel.getRow (dryWetAudioIn).target->getText(), "None");
    EXPECT_EQ (panel.getRow (filter1AudioIn).depth->getLabel().getText(), "100.00 %");
}

TEST_F (PatchPanelTest, PollsShowHostChangesWithoutWritingBack)
{
    HostEventLog log (processor);
    processor.setParameter (116, 1.0f); // Mixer4_MixModSrc
    processor.setParameter (117, 0.5f); // Mixer4_MixModDepth
    // A value between two sources shows the lower one: 0.99 reads Multiplier 1, while 1.0 on
    // parameter 116 reads Multiplier 2.
    processor.setParameter (70, 0.99f); // between Multiplier 1 and 2
    pollAll();

    const int mixer4 = rowCaptioned ("Mixer 4 Mix");
    EXPECT_EQ (panel.getRow (mixer4).target->getText(), "Multiplier 2");
    EXPECT_EQ (panel.getRow (mixer4).depth->getLabel().getText(), "50.00 %");
    EXPECT_EQ (panel.getRow (rowCaptioned ("Filter 1 Cutoff")).target->getText(), "Multiplier 1");
    // Polls only read: the host sees no parameter events, so showing a change never writes it
    // back.
    EXPECT_TRUE (log.events.empty());
}
