/*
 * Checks PresetComponent, the preset bar, against the processor's preset library and request
 * state. The bar's own polling is stopped, so each test calls poll(); a poll refills the combo box
 * only when the library reports a changed list, and shows the current preset name. PresetSaveTest
 * swaps SAVE's dialogs and file chooser for recorders that answer at once, then checks replacing,
 * refused names, saves outside the preset folder and failed writes. Further tests cover dropped
 * preset files, the SHOW button's external opener and the reaping of its processes, and
 * FolderOpener's search of a PATH-style string.
 */
#include "editor/frame/PresetComponent.h"
#include "../EditorTestSupport.h"
#include "editor/frame/SaveDialogs.h"
#include "presets/AtomicFileWriter.h"
#include <unistd.h>

namespace
{
class PresetBarTest : public ::testing::Test
{
protected:
    PresetBarTest()
    {
        // The tests poll by hand. Left on, the shared tick could poll while a test runs
        // the message loop (its first tick can come early) and clear a flash the test
        // is about to check.
        bar.stopPolling();
    }

    MorvantaAudioProcessor processor;
    PresetComponent bar { processor.getPresets(), processor.getEditHistory() };
};
} // namespace

TEST_F (PresetBarTest, FirstTickFillsTheListAndShowsTheCurrentName)
{
    // A new library reports a changed list, which the first poll consumes.
    ASSERT_TRUE (processor.getPresets().hasPresetListChanged());
    bar.poll();

    const auto names = processor.getPresets().getPresetNames();
    auto& box = bar.getPresetBox();
    ASSERT_EQ (box.getNumItems(), names.size());

    for (int i = 0; i < names.size(); ++i)
    {
        // Item ids are one-based, id i + 1 for name i, because a combo box id of 0 means nothing
        // is selected.
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), names[i]);
    }

    EXPECT_EQ (box.getText(), "Init");
    EXPECT_FALSE (processor.getPresets().hasPresetListChanged());
}

TEST_F (PresetBarTest, ChoosingAnEntryRequestsItsLoad)
{
    bar.poll();
    auto& box = bar.getPresetBox();

    // Entries as the library would list them; the list is only refilled on a change.
    for (auto name : { "Alpha", "Beta", "Gamma" })
        box.addItem (name, box.getNumItems() + 1);

    box.setSelectedId (box.getNumItems(), juce::sendNotificationSync);
    // Selecting id n requests preset index n - 1 and renames the current preset at once, before
    // the audio side loads it.
    EXPECT_EQ (processor.getRequests().requestedPresetIndex(), box.getNumItems() - 1);
    EXPECT_TRUE (processor.getRequests().isPresetLoadPending());
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Gamma");

    bar.poll();
    EXPECT_EQ (box.getText(), "Gamma");
    // The poll does not refill the box, because the list did not change, so the three added
    // entries remain beside the library's own.
    EXPECT_EQ (box.getNumItems(), 3 + processor.getPresets().getPresetNames().size());
}

TEST_F (PresetBarTest, ATypedNameLoadsNothingAndNamesTheNextSave)
{
    bar.poll();
    auto& box = bar.getPresetBox();

    // A typed name that matches no entry requests no load (index -1); it only renames the current
    // preset.
    box.setText ("Night Drive", juce::sendNotificationSync);
    EXPECT_EQ (processor.getRequests().requestedPresetIndex(), -1);
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Night Drive");

    bar.poll();
    EXPECT_EQ (box.getText(), "Night Drive");
}

TEST_F (PresetBarTest, RandomFlashesForOneTick)
{
    bar.poll();
    bar.getRandomButton().triggerClick();
    // triggerClick is asynchronous; the loop runs long enough for the click to reach the bar.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

    EXPECT_TRUE (processor.getRequests().isRandomisePending());
    EXPECT_TRUE (bar.getRandomButton().getToggleState());

    bar.poll();
    EXPECT_FALSE (bar.getRandomButton().getToggleState());
    // Only the button's flash ends at the poll; the request stays until the audio thread serves
    // it.
    EXPECT_TRUE (processor.getRequests().isRandomisePending()); // the audio thread serves it
}

TEST_F (PresetBarTest, LayoutAndFontsScaleWithTheBar)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> box, header, save;
        float headerFont, labelFont;
    };

    // Positions follow both dimensions and fonts the height: at 250 x 175 the box sits a tenth of
    // the width in and a fifth of the height down, 200 wide; at 245 x 149 the fonts are 19 and 15
    // scaled by 149/175.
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

    // Saving straight through the library marks the list changed, so one poll picks up the file
    // and selects it.
    ASSERT_TRUE (processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile ("Fresh Start.mvp")));
    bar.poll();

    auto& box = bar.getPresetBox();
    ASSERT_EQ (box.getNumItems(), before + 1);
    EXPECT_TRUE (processor.getPresets().getPresetNames().contains ("Fresh Start"));
    EXPECT_EQ (box.getText(), "Fresh Start");
    EXPECT_EQ (box.getSelectedId(), processor.getPresets().getPresetNames().indexOf ("Fresh Start") + 1);
}

namespace
{
/** What SAVE's dialogs were asked to show, and the answer the user gives to a question. */
struct DialogLog
{
    // Questions and messages are kept in the order asked; replace is the answer every question
    // gets.
    juce::StringArray questions, messages;
    bool replace = false;
};

// Stands in for SAVE's dialogs, recording what they were asked to show.
class FakeSaveDialogs : public SaveDialogs
{
public:
    explicit FakeSaveDialogs (DialogLog& l) : log (l) {}

    // Answers synchronously, so the whole save finishes inside the click.
    void ask (const juce::String&, const juce::String& question, const juce::String&, std::function<void (bool)> answer) override
    {
        log.questions.add (question);
        answer (log.replace);
    }

    void tell (const juce::String&, const juce::String& message) override { log.messages.add (message); }

private:
    DialogLog& log;
};

/** The preset bar with SAVE's file dialog answering with a given file and its question
    and messages recorded. */
class PresetSaveTest : public PresetBarTest
{
protected:
    // The chooser records the file it was offered and answers with answer; an empty file stands
    // for a cancelled dialog.
    PresetSaveTest()
    {
        auto& saver = bar.getPresetSaver();
        saver.setDialogs (std::make_unique<FakeSaveDialogs> (dialogs));
        saver.chooseFile = [this] (const juce::File& proposed, std::function<void (const juce::File&)> chosen)
        {
            proposedFiles.add (proposed);
            chosen (answer);
        };
    }

    // made lists every file or folder a test may create in or beside the preset folder, so nothing
    // is left for later runs to find.
    ~PresetSaveTest() override
    {
        for (const auto& file : made)
            file.deleteRecursively();
    }

    /** Clicks SAVE, the dialog answers with this file, and the bar polls once. */
    void save (const juce::File& chosen)
    {
        answer = chosen;
        // The pending list change is taken first, so listRescanned tells whether this save itself
        // made the library rescan.
        processor.getPresets().takePresetListChange();
        bar.getSaveButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        listRescanned = processor.getPresets().hasPresetListChanged();
        bar.poll();
    }

    juce::File presetFile (const juce::String& fileName)
    {
        // Registered for deletion whether or not the test ends up creating the file.
        made.add (folder().getChildFile (fileName));
        return made.getLast();
    }

    juce::File folder() const { return processor.getPresets().getPresetFolder(); }

    /** The Filter 1 cutoff a preset file holds. */
    static juce::String cutoffIn (const juce::File& file)
    {
        // Gives an empty string when the file is missing or not XML.
        const auto root = juce::parseXML (file);
        return root != nullptr ? root->getStringAttribute ("Filter1_Cutoff") : juce::String();
    }

    static constexpr int cutoff = 7;
    DialogLog dialogs;
    juce::Array<juce::File> proposedFiles, made;
    juce::File answer;
    bool listRescanned = false;
};
} // namespace

TEST_F (PresetSaveTest, ReplacingAPresetIsAskedWhicheverWayItsNameWasTyped)
{
    const auto existing = presetFile ("Arcade Grit.mvp");
    const auto fresh = presetFile ("Fresh Lead.mvp");

    struct Case
    {
        const char* typed;
        bool replace;
        bool asked;
        const char* nameAfter;
        const char* cutoffAfter;
    };

    // Whatever extension is typed, the save targets "Arcade Grit.mvp" and asks first; keeping
    // leaves the name "Before" and the file's cutoff at 0.25, replacing writes 0.75 and takes the
    // name.
    const Case cases[] = {
        { "Arcade Grit", false, true, "Before", "0.25" },
        { "Arcade Grit.mvp", false, true, "Before", "0.25" },
        { "Arcade Grit.txt", false, true, "Before", "0.25" },
        { "Arcade Grit", true, true, "Arcade Grit", "0.75" },
        { "Arcade Grit.mvp", true, true, "Arcade Grit", "0.75" },
        { "Fresh Lead", false, false, "Fresh Lead", "0.75" }, // a new preset is written at once
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed) + (c.replace ? ", replace" : ", keep"));
        // Each round rewrites the existing preset with 0.25, deletes the fresh one and moves the
        // cutoff to 0.75, so the file's contents show which save won.
        processor.setParameter (cutoff, 0.25f);
        ASSERT_TRUE (processor.getPresets().savePresetToFile (existing));
        fresh.deleteFile();
        processor.setParameter (cutoff, 0.75f);
        processor.getPresets().setCurrentPresetName ("Before");
        bar.poll();
        dialogs = { {}, {}, c.replace };

        save (folder().getChildFile (c.typed));

        ASSERT_EQ (dialogs.questions.size(), c.asked ? 1 : 0);
        if (c.asked)
            EXPECT_TRUE (dialogs.questions[0].contains ("\"Arcade Grit\" already exists")) << dialogs.questions[0];
        EXPECT_TRUE (dialogs.messages.isEmpty());
        EXPECT_EQ (processor.getPresets().getCurrentPresetName(), c.nameAfter);
        EXPECT_EQ (bar.getPresetBox().getText(), c.nameAfter);
        // A kept name "Before" means the old file is read; otherwise the file named after the new
        // current preset is read.
        EXPECT_EQ (cutoffIn (folder().getChildFile (juce::String (c.nameAfter) == "Before" ? "Arcade Grit.mvp" : juce::String (c.nameAfter) + ".mvp")), c.cutoffAfter);
        EXPECT_FALSE (folder().getChildFile ("Arcade Grit.txt").exists());
        EXPECT_TRUE (listRescanned);
    }

    // The dialog starts at the current preset's file.
    EXPECT_EQ (proposedFiles.getFirst(), folder().getChildFile ("Before.mvp"));
}

TEST_F (PresetSaveTest, ANameThatCannotBeAPresetFileIsRefusedAndChangesNothing)
{
    const auto longest = juce::String::repeatedString ("x", AtomicFileWriter::maxNameBytes - 4); // with ".mvp": the limit

    struct Case
    {
        juce::File chosen;
        const char* message; // empty: saved
    };

    const Case cases[] = {
        { folder().getChildFile ("My/Slash"), "does not exist" }, // the dialog went into a folder "My" that is not there
        { folder().getChildFile (juce::String::repeatedString ("x", 319)), "too long" },
        { folder().getChildFile (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 126) + "ab"), "too long" }, // 128 characters, 258 bytes with ".mvp"
        { folder().getChildFile ("Back\\Slash"), "cannot contain \"\\\"" },
        { presetFile (longest + ".mvp"), "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.getFullPathName().substring (0, 120));
        processor.getPresets().setCurrentPresetName ("Before");
        bar.poll();
        // Counted recursively, directories included, so a stray folder would show as well as a
        // file.
        const auto filesBefore = folder().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size();
        dialogs = {};

        save (c.chosen);

        EXPECT_TRUE (dialogs.questions.isEmpty());
        EXPECT_TRUE (listRescanned);

        if (juce::String (c.message).isEmpty())
        {
            EXPECT_TRUE (dialogs.messages.isEmpty()) << dialogs.messages.joinIntoString ("\n");
            EXPECT_EQ (processor.getPresets().getCurrentPresetName(), longest);
            EXPECT_TRUE (c.chosen.existsAsFile());
            continue;
        }

        ASSERT_EQ (dialogs.messages.size(), 1);
        EXPECT_TRUE (dialogs.messages[0].contains (c.message)) << dialogs.messages[0];
        EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Before");
        EXPECT_EQ (bar.getPresetBox().getText(), "Before");
        EXPECT_EQ (folder().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size(), filesBefore);
    }
}

// The dialog takes a typed "../Escape" or an absolute path as a place: the preset is saved
// there, and the bar says it will not be in the list.
TEST_F (PresetSaveTest, APresetSavedOutsideThePresetFolderIsSavedAndTheBarSaysSo)
{
    const auto outside = juce::File::createTempFile ("outside");
    ASSERT_TRUE (outside.createDirectory());
    made.add (outside);
    // Where "../Escape" resolves to, registered so it is removed afterwards.
    made.add (folder().getParentDirectory().getChildFile ("Escape.mvp"));

    struct Case
    {
        juce::File chosen;
        juce::File written;
        const char* name;
    };

    const Case cases[] = {
        { folder().getChildFile ("../Escape"), folder().getParentDirectory().getChildFile ("Escape.mvp"), "Escape" },
        { outside.getChildFile ("Far Away.txt"), outside.getChildFile ("Far Away.mvp"), "Far Away" },
        { presetFile ("Inside"), folder().getChildFile ("Inside.mvp"), "Inside" }, // in the folder: nothing to say
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.getFullPathName());
        dialogs = {};
        made.add (c.written);

        save (c.chosen);

        EXPECT_TRUE (c.written.existsAsFile());
        EXPECT_EQ (processor.getPresets().getCurrentPresetName(), c.name);
        const bool inFolder = c.written.getParentDirectory() == folder();
        EXPECT_EQ (processor.getPresets().getPresetNames().contains (c.name), inFolder);

        if (inFolder)
        {
            EXPECT_TRUE (dialogs.messages.isEmpty()) << dialogs.messages.joinIntoString ("\n");
            continue;
        }

        ASSERT_EQ (dialogs.messages.size(), 1);
        EXPECT_TRUE (dialogs.messages[0].contains (c.written.getFullPathName() + ", outside the preset folder")) << dialogs.messages[0];
        EXPECT_TRUE (dialogs.messages[0].contains ("not in the preset list")) << dialogs.messages[0];
    }
}

TEST_F (PresetSaveTest, AFailedWriteSaysSoAndKeepsTheName)
{
    // A folder where the file would go: the name is fine, the write cannot succeed.
    ASSERT_TRUE (presetFile ("Blocked.mvp").createDirectory());
    processor.getPresets().setCurrentPresetName ("Before");
    bar.poll();

    save (folder().getChildFile ("Blocked"));

    EXPECT_TRUE (dialogs.questions.isEmpty());
    EXPECT_TRUE (listRescanned);
    ASSERT_EQ (dialogs.messages.size(), 1);
    EXPECT_TRUE (dialogs.messages[0].contains ("\"Blocked\" could not be written")) << dialogs.messages[0];
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Before");
    EXPECT_EQ (bar.getPresetBox().getText(), "Before");
    EXPECT_TRUE (folder().getChildFile ("Blocked.mvp").isDirectory());
}

TEST_F (PresetSaveTest, ACancelledDialogWritesNothingButRefreshesTheList)
{
    processor.getPresets().setCurrentPresetName ("Before");
    const auto names = processor.getPresets().getPresetNames();

    // An empty file is what the fake chooser returns for a cancel.
    save ({});

    EXPECT_TRUE (dialogs.questions.isEmpty());
    EXPECT_TRUE (dialogs.messages.isEmpty());
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Before");
    EXPECT_EQ (processor.getPresets().getPresetNames(), names);
    EXPECT_TRUE (listRescanned);
}

TEST_F (PresetBarTest, ADroppedPresetLoadsAtOnceOnlyWithTheLowerCaseExtension)
{
    constexpr int cutoff = 7;
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());

    processor.setParameter (cutoff, 0.25f);
    const auto preset = folder.getFile().getChildFile ("Dropped.mvp");
    ASSERT_TRUE (processor.getPresets().savePresetToFile (preset));
    const auto upperCase = folder.getFile().getChildFile ("Shouting.MVP");
    ASSERT_TRUE (preset.copyFileTo (upperCase));

    // The bar accepts any drag, even a wav, and decides what to load only on the drop.
    EXPECT_TRUE (bar.isInterestedInFileDrag ({ "/tmp/a.wav" }));

    struct Case
    {
        juce::StringArray files;
        bool loads;
    };

    // Only a first file ending in lower-case ".mvp" loads; an upper-case ".MVP", a list led by
    // another file and an empty list leave cutoff and name untouched.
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
        processor.getPresets().setCurrentPresetName ("Before");

        bar.filesDropped (c.files, 10, 10);

        EXPECT_FLOAT_EQ (processor.getParameter (cutoff), c.loads ? 0.25f : 0.75f);
        EXPECT_EQ (processor.getPresets().getCurrentPresetName(), c.loads ? "Dropped" : "Before");
    }
}

namespace
{
/** The children of this process that have exited and not been reaped. */
int defunctChildren()
{
    const auto self = juce::String ((int) getpid());
    int count = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc"), false, "[0-9]*", juce::File::findDirectories))
    {
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const auto stat = entry.getFile().getChildFile ("stat").loadFileAsString();
        // After the last ")" the first field is the process state and the second its parent pid,
        // whatever the name held.
        const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", {});

        // Counts zombies ("Z") whose parent is this test process.
        if (fields.size() >= 2 && fields[0] == "Z" && fields[1] == self)
            ++count;
    }

    return count;
}

/** An executable shell script in a folder of its own. */
juce::File makeScript (const juce::File& folder, const juce::String& name, const juce::String& body)
{
    const auto script = folder.getChildFile (name);
    // The shell line and "\n" endings let the system run it directly once it is executable.
    script.replaceWithText ("#!/bin/sh\n" + body + "\n", false, false, "\n");
    script.setExecutePermission (true);
    return script;
}
} // namespace

TEST_F (PresetBarTest, TenShowClicksLeaveNoDefunctProcess)
{
    // An opener that only notes the folder it was asked to show.
    juce::TemporaryFile scratch;
    ASSERT_TRUE (scratch.getFile().createDirectory());
    const auto log = scratch.getFile().getChildFile ("opened.txt");
    // The fake opener is named xdg-open and appends its first argument to the log, one line per
    // launch.
    const auto opener = makeScript (scratch.getFile(), "xdg-open", "echo \"$1\" >> '" + log.getFullPathName() + "'");
    bar.getFolderOpener().findOpener = [opener]
    { return opener.getFullPathName(); };

    int pathsShown = 0;
    bar.getFolderOpener().showPath = [&pathsShown] (const juce::File&)
    { ++pathsShown; };

    for (int i = 0; i < 10; ++i)
        bar.getShowButton().triggerClick();

    const auto deadline = juce::Time::getMillisecondCounter() + 30000; // generous: ten scripts start on a loaded machine

    // Waits until ten lines have arrived or 30 s pass, running the message loop between checks.
    while (juce::StringArray::fromLines (log.loadFileAsString().trim()).size() < 10 && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    const auto opened = juce::StringArray::fromLines (log.loadFileAsString().trim());
    ASSERT_EQ (opened.size(), 10);

    for (const auto& folder : opened)
        EXPECT_EQ (folder, processor.getPresets().getPresetFolder().getFullPathName());

    // No finished opener may be left unreaped by the bar.
    EXPECT_EQ (defunctChildren(), 0);
    // An opener was found, so the fallback that shows the path is never used.
    EXPECT_EQ (pathsShown, 0);
}

TEST_F (PresetBarTest, ShowWithoutAnOpenerShowsTheFoldersPath)
{
    juce::StringArray launched;
    juce::Array<juce::File> shown;
    auto& opener = bar.getFolderOpener();
    // An empty result stands for no opener found, which must send the bar to showPath without
    // launching anything.
    opener.findOpener = []
    { return juce::String(); };
    opener.launch = [&launched] (const juce::String& program, const juce::String&)
    { launched.add (program); return true; };
    opener.showPath = [&shown] (const juce::File& folder)
    { shown.add (folder); };

    bar.getShowButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);

    EXPECT_TRUE (launched.isEmpty());
    ASSERT_EQ (shown.size(), 1);
    EXPECT_EQ (shown[0], processor.getPresets().getPresetFolder());
}

TEST (FolderOpener, FindsOnlyAnExecutableOpenerOnThePath)
{
    juce::TemporaryFile scratch;
    const auto root = scratch.getFile();
    // "plain" holds an xdg-open that is not executable, "tools" one that is.
    ASSERT_TRUE (root.getChildFile ("plain").createDirectory() && root.getChildFile ("tools").createDirectory());
    ASSERT_TRUE (root.getChildFile ("plain/xdg-open").replaceWithText ("not a program"));
    const auto program = makeScript (root.getChildFile ("tools"), "xdg-open", "true");

    struct Case
    {
        juce::String path;
        juce::String found;
    };

    const auto plain = root.getChildFile ("plain").getFullPathName();
    const auto tools = root.getChildFile ("tools").getFullPathName();

    // Folders are searched left to right, separated by colons; a file that cannot run and a
    // relative folder are both passed over, and an empty path finds nothing.
    const Case cases[] = {
        { plain + ":" + tools, program.getFullPathName() }, // a file that cannot run is passed over
        { tools + ":" + plain, program.getFullPathName() },
        { plain, {} },
        { "tools:" + plain, {} }, // relative folders are not searched
        { {}, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FolderOpener::findOnPath ("xdg-open", c.path), c.found) << c.path;
}
