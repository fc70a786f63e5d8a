/*
 * Exercises the preset bar against a real processor, driving its updates by calling poll directly.
 * Choices in the combo box, typed names, the random button and dropped files become request flags
 * and names on the processor, and each poll copies the processor's list and current name back into
 * the bar. The layout test resizes the bar and reads back child bounds and fonts.
 */
#include "editor/PresetComponent.h"
#include "EditorTestSupport.h"

namespace
{
class PresetBarTest : public ::testing::Test
{
protected:
    PresetBarTest()
    {
        // The bar keeps a plain pointer; processor is declared before bar, so it is built first
        // and destroyed last and the pointer stays valid for the bar's whole life.
        bar.processor = &processor;

        // The tests poll by hand. Left on, the shared tick could poll while a test runs
        // the message loop (its first tick can come early) and clear a flash the test
        // is about to check.
        bar.stopPolling();
    }

    MorvantaAudioProcessor processor;
    PresetComponent bar;
};
} // namespace

TEST_F (PresetBarTest, FirstTickFillsTheListAndShowsTheCurrentName)
{
    // A new processor starts with the list-changed flag up, and the first poll must both fill the
    // box and lower the flag.
    ASSERT_TRUE (processor.presetListChanged.load());
    bar.poll();

    const auto names = processor.getPresetNames();
    auto& box = bar.getPresetBox();
    ASSERT_EQ (box.getNumItems(), names.size());

    for (int i = 0; i < names.size(); ++i)
    {
        // Item ids are the list index plus one, since a combo box cannot use id 0 for an item.
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), names[i]);
    }

    EXPECT_EQ (box.getText(), "Init");
    EXPECT_FALSE (processor.presetListChanged.load());
}

TEST_F (PresetBarTest, ChoosingAnEntryRequestsItsLoad)
{
    bar.poll();
    auto& box = bar.getPresetBox();

    // Entries as the library would list them; the list is only refilled on a change.
    for (auto name : { "Alpha", "Beta", "Gamma" })
        box.addItem (name, box.getNumItems() + 1);

    // With N library names the box now holds N + 3 items; selecting id N + 3 asks for index N + 2,
    // and the current name changes at once, before any audio block runs.
    box.setSelectedId (box.getNumItems(), juce::sendNotificationSync);
    EXPECT_EQ (processor.requestedPresetIndex.load(), box.getNumItems() - 1);
    EXPECT_TRUE (processor.loadPresetRequested.load());
    EXPECT_EQ (processor.getCurrentPresetName(), "Gamma");

    // This poll neither refills the box, since the list did not change, nor overwrites the name
    // shown.
    bar.poll();
    EXPECT_EQ (box.getText(), "Gamma");
    EXPECT_EQ (box.getNumItems(), 3 + processor.getPresetNames().size());
}

TEST_F (PresetBarTest, ATypedNameLoadsNothingAndNamesTheNextSave)
{
    bar.poll();
    auto& box = bar.getPresetBox();

    // A name that is not in the list requests no load, so the index stays -1, but it still becomes
    // the current name.
    box.setText ("Night Drive", juce::sendNotificationSync);
    EXPECT_EQ (processor.requestedPresetIndex.load(), -1);
    EXPECT_EQ (processor.getCurrentPresetName(), "Night Drive");

    bar.poll();
    EXPECT_EQ (box.getText(), "Night Drive");
}

TEST_F (PresetBarTest, RandomFlashesForOneTick)
{
    bar.poll();
    bar.getRandomButton().triggerClick();
    // triggerClick is delivered through the message loop, so the loop runs briefly before anything
    // is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

    EXPECT_TRUE (processor.randomiseRequested.load());
    EXPECT_TRUE (bar.getRandomButton().getToggleState());

    // The poll turns the button's flash off but leaves the request flag for the audio thread to
    // clear.
    bar.poll();
    EXPECT_FALSE (bar.getRandomButton().getToggleState());
    EXPECT_TRUE (processor.randomiseRequested.load()); // the audio thread clears it
}

TEST_F (PresetBarTest, LayoutAndFontsScaleWithTheBar)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> box, header, save;
        float headerFont, labelFont;
    };

    // At 250 x 175 the fonts are 19 and 15; doubling the bar doubles every bound and font, and at
    // height 149 the fonts scale by 149/175 while the bounds round to whole pixels.
    const Case cases[] = {
        { 250, 175, { 25, 35, 200, 25 }, { 0, 0, 250, 26 }, { 50, 70, 150, 26 }, 19.0f, 15.0f },
        { 500, 350, { 50, 70, 400, 50 }, { 0, 0, 500, 52 }, { 100, 140, 300, 52 }, 38.0f, 30.0f },
        { 245, 149, { 24, 30, 196, 21 }, { 0, 0, 245, 22 }, { 49, 60, 147, 22 }, 19.0f * 149.0f / 175.0f, 15.0f * 149.0f / 175.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        bar.setSize (c.width, c.height);
        EXPECT_EQ (bar.getPresetBox().getBounds(), c.box);
        EXPECT_EQ (bar.getHeader().getBounds(), c.header);
        EXPECT_EQ (bar.getSaveArea(), c.save);
        EXPECT_NEAR (bar.getHeader().getFont().getHeight(), c.headerFont, 1.0e-3f);
        EXPECT_NEAR (bar.getRandomLabel().getFont().getHeight(), c.labelFont, 1.0e-3f);
    }
}

TEST_F (PresetBarTest, SavingAddsTheNewPresetWithinOneTick)
{
    bar.poll();
    const auto before = bar.getPresetBox().getNumItems();

    // Saved straight through the processor, bypassing the bar; the next poll alone has to notice
    // the new file, show its name and select its id, which is its index plus one.
    ASSERT_TRUE (processor.savePresetToFile (processor.getPresetFolder().getChildFile ("Fresh Start.mvp")));
    bar.poll();

    auto& box = bar.getPresetBox();
    ASSERT_EQ (box.getNumItems(), before + 1);
    EXPECT_TRUE (processor.getPresetNames().contains ("Fresh Start"));
    EXPECT_EQ (box.getText(), "Fresh Start");
    EXPECT_EQ (box.getSelectedId(), processor.getPresetNames().indexOf ("Fresh Start") + 1);
}

TEST_F (PresetBarTest, ADroppedPresetLoadsAtOnceOnlyWithTheLowerCaseExtension)
{
    constexpr int cutoff = 7;
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());

    // The saved preset holds cutoff 0.25; each case first sets 0.75 and the name Before, so only a
    // real load shows 0.25 and Dropped.
    processor.setParameter (cutoff, 0.25f);
    const auto preset = folder.getFile().getChildFile ("Dropped.mvp");
    ASSERT_TRUE (processor.savePresetToFile (preset));
    const auto upperCase = folder.getFile().getChildFile ("Shouting.MVP");
    ASSERT_TRUE (preset.copyFileTo (upperCase));

    // Interest accepts any file, even audio; the extension is checked only when files are actually
    // dropped.
    EXPECT_TRUE (bar.isInterestedInFileDrag ({ "/tmp/a.wav" }));

    struct Case
    {
        juce::StringArray files;
        bool loads;
    };

    // Only the first dropped file is considered, and only with the exact lower-case extension: the
    // upper-case copy, a text file ahead of a preset and an empty list all load nothing.
    const Case cases[] = {
        { { upperCase.getFullPathName() }, false },
        { { folder.getFile().getChildFile ("notes.txt").getFullPathName(), preset.getFullPathName() }, false }, // only the first file counts
        { {}, false },
        { { preset.getFullPathName(), upperCase.getFullPathName() }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.files.joinIntoString (", "));
        processor.setParameter (cutoff, 0.75f);
        processor.setCurrentPresetName ("Before");

        bar.filesDropped (c.files, 10, 10);

        EXPECT_FLOAT_EQ (processor.getParameter (cutoff), c.loads ? 0.25f : 0.75f);
        EXPECT_EQ (processor.getCurrentPresetName(), c.loads ? "Dropped" : "Before");
    }
}
