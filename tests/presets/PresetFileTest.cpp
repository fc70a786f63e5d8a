/*
 * Checks the preset library through the processor. It covers the preset folder and its creation,
 * listing and sorting of .mvp files, and the saved document's exact layout. It also covers
 * loading, which takes values and the name but not controller bindings, fills missing attributes
 * with defaults and refuses files that are not presets. The remaining tests cover index clamping
 * for load requests, keeping proposed file names inside the folder, the per-platform base folders,
 * and the first-run copy of an installed factory bank. The fixture writes hand-made preset
 * documents straight into the folder.
 */
#include "ProcessorSnapshot.h"
#include "TemporaryHome.h"
#include "params/ParameterTable.h"
#include "presets/FactoryBank.h"
#include "presets/PresetLibrary.h"
#include <gtest/gtest.h>

namespace
{
struct PresetFileTest : ::testing::Test
{
    TemporaryHome home;

    /** A preset document as the plug-in writes it, with its root's attributes given. */
    juce::File writePreset (const juce::String& fileName, const juce::String& attributes, const juce::String& tag = "MORVANTA_PRESET")
    {
        // The folder is created here because no processor may have created it yet.
        const auto file = home.presetFolder().getChildFile (fileName);
        file.getParentDirectory().createDirectory();
        // JUCE's replaceWithText turns each "\n" into CRLF by default, matching the header layout
        // the save test expects. The tag argument lets tests try other or lowercase root names.
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n \n<" + tag + " " + attributes + "/>\n");
        return file;
    }

    /** Every value attribute of a processor whose parameters are all at 0.25. */
    static juce::String allValues (const juce::String& except = {})
    {
        juce::String text;
        // 132 is the parameter count the tests assume throughout: 133 attributes in a saved file,
        // and a vector of 132 values. Naming one parameter in except leaves its attribute out, so
        // a load sees a gap.
        for (int i = 0; i < 132; ++i)
            if (ParameterTable::spec (i).name != except.toStdString())
                text << ParameterTable::spec (i).name << "=\"0.25\" ";
        return text;
    }
};
} // namespace

TEST_F (PresetFileTest, NewInstanceCreatesTheLinuxFolderAndListsItsPresets)
{
    {
        MorvantaAudioProcessor p;
        // Constructing a processor is enough to create the folder.
        EXPECT_TRUE (home.presetFolder().isDirectory());
        EXPECT_EQ (p.getPresets().getPresetFolder(), home.presetFolder());
        EXPECT_TRUE (p.getPresets().getPresetNames().isEmpty());
    }

    // Only regular files ending in .mvp count: the .txt file, the .mvp.bak file, the directory
    // named Sub.mvp and the file inside it are not listed.
    for (auto name : { "Zeta.mvp", "alpha.mvp", "Mid Pad.mvp", "notes.txt", "Pad.mvp.bak" })
        home.presetFolder().getChildFile (name).replaceWithText ("x");
    home.presetFolder().getChildFile ("Sub.mvp").createDirectory();
    home.presetFolder().getChildFile ("Sub.mvp/Inner.mvp").replaceWithText ("x");

    MorvantaAudioProcessor p;
    auto names = p.getPresets().getPresetNames();
    // A case-sensitive sort puts capitals first, so the check ignores the library's own order.
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "Mid Pad", "Zeta", "alpha" }));
}

// MIDI program change N loads entry N, so the list must not follow the directory's order.
TEST_F (PresetFileTest, TheListIsSortedByNameForTheBarAndForProgramChanges)
{
    // Case-insensitive with numbers compared by value: "alpha" comes before "Mid Pad", and "Take
    // 2" before "Take 10".
    const juce::StringArray sorted { "alpha", "Mid Pad", "Take 2", "Take 10", "zeta" };
    // Written out of order, so the directory's order cannot pass the test. Entry i carries Dry_Wet
    // 0.1 * (i + 1): "Take 10", at index 3, carries 0.4.
    for (auto i : { 3, 0, 4, 1, 2 })
        writePreset (sorted[i] + ".mvp", "PresetName=\"" + sorted[i] + "\" Dry_Wet=\"" + juce::String (0.1 * (i + 1)) + "\"");

    MorvantaAudioProcessor p;
    EXPECT_EQ (p.getPresets().getPresetNames(), sorted);

    // Blocks must run for a program change to be served.
    p.prepareToPlay (44100.0, 32);
    juce::AudioBuffer<float> audio (2, 32);
    for (int program : { 3, 1, 0, 4 })
    {
        SCOPED_TRACE (program);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::programChange (1, program), 0);
        p.processBlock (audio, midi); // the request
        midi.clear();
        p.processBlock (audio, midi); // served
        EXPECT_EQ (p.getPresets().getCurrentPresetName(), sorted[program]);
        // FLOAT_EQ allows for rounding in the value written as text. Program 3 expects 0.4.
        EXPECT_FLOAT_EQ (p.getParameter (ParamIndex::Dry_Wet), (float) (0.1 * (program + 1)));
    }

    // A save lands at its place in the order.
    ASSERT_TRUE (p.getPresets().savePresetToFile (home.presetFolder().getChildFile ("Take 3")));
    EXPECT_EQ (p.getPresets().getPresetNames(), juce::StringArray ({ "alpha", "Mid Pad", "Take 2", "Take 3", "Take 10", "zeta" }));
}

TEST_F (PresetFileTest, SaveWritesThePresetDocumentAndRefreshesTheList)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };

    // A name without an extension, or with another one, is saved with .mvp.
    for (const auto& c : { Case { "Pad", "Pad.mvp" }, Case { "Pad.txt", "Pad.mvp" }, Case { "Lead.mvp", "Lead.mvp" } })
    {
        SCOPED_TRACE (c.chosen);
        MorvantaAudioProcessor p;
        // Clears the list-change flag, so the later check sees only the save's change.
        p.getPresets().takePresetListChange();
        // A binding that would show up as a CC attribute if saves carried bindings.
        p.getParameterRecord (7).setCcNumber (74);

        ASSERT_TRUE (p.getPresets().savePresetToFile (home.presetFolder().getChildFile (c.chosen)));

        const auto file = home.presetFolder().getChildFile (c.written);
        const auto expectedName = file.getFileNameWithoutExtension();
        EXPECT_EQ (p.getPresets().getCurrentPresetName(), expectedName);
        EXPECT_TRUE (p.getPresets().getPresetNames().contains (expectedName));
        EXPECT_TRUE (p.getPresets().hasPresetListChanged());
        EXPECT_FALSE (home.presetFolder().getChildFile ("Pad.txt").exists());

        const auto text = file.loadFileAsString();
        // The fixed header with CRLF line ends, then the name, then the first parameter in table
        // order.
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n<MORVANTA_PRESET PresetName=\"" + expectedName + "\" Buffer1_Size=\"0.14914915\""))
            << text.substring (0, 200);
        EXPECT_FALSE (text.contains ("CC="));

        const auto root = juce::parseXML (text);
        ASSERT_NE (root, nullptr);
        // The name plus 132 parameters, in ParameterTable order.
        ASSERT_EQ (root->getNumAttributes(), 133);
        for (int i = 0; i < 132; ++i)
            EXPECT_EQ (root->getAttributeName (i + 1), juce::String (ParameterTable::spec (i).name));
    }

    // No temporary files are left behind.
    EXPECT_EQ (home.presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 2);
    EXPECT_EQ (home.presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}

TEST_F (PresetFileTest, SavedPresetLoadsBackIntoAnotherInstance)
{
    MorvantaAudioProcessor source;
    scrambleProcessor (source);
    ASSERT_TRUE (source.getPresets().savePresetToFile (home.presetFolder().getChildFile ("Round")));

    MorvantaAudioProcessor target;
    // "Round" is the only file, so index 0 is that file.
    ASSERT_TRUE (target.getPresets().loadPresetFile (target.getPresets().getPresetFileForIndex (0)));
    EXPECT_EQ (ProcessorSnapshot (target).values, ProcessorSnapshot (source).values);
    EXPECT_EQ (target.getPresets().getCurrentPresetName(), "Round");
}

TEST_F (PresetFileTest, LoadTakesValuesAndNameButLeavesBindingsAlone)
{
    MorvantaAudioProcessor p;
    scrambleProcessor (p);
    const auto bindings = ProcessorSnapshot (p).controllers;

    // The stray binding attribute in the file is ignored.
    ASSERT_TRUE (p.getPresets().loadPresetFile (writePreset ("File Name.mvp", "PresetName=\"Stored Name\" " + allValues() + "Buffer1_SizeCC=\"5\"")));

    EXPECT_EQ (p.getPresets().getCurrentPresetName(), "Stored Name");
    EXPECT_EQ (ProcessorSnapshot (p).values, std::vector<float> (132, 0.25f));
    EXPECT_EQ (ProcessorSnapshot (p).controllers, bindings);
}

TEST_F (PresetFileTest, LoadFillsGapsAsDocumented)
{
    MorvantaAudioProcessor p;

    // Global_Gain is missing from the file, so it takes its default. PresetName is missing too,
    // and the name becomes a single space.
    ASSERT_TRUE (p.getPresets().loadPresetFile (writePreset ("Gaps.mvp", allValues ("Global_Gain"))));
    EXPECT_EQ (p.getParameterText (ParamIndex::Global_Gain), "0.00 dB");
    EXPECT_EQ (p.getParameter (ParamIndex::Global_Gain), p.getParameterRecord (ParamIndex::Global_Gain).getDefaultNormalised());
    EXPECT_EQ (p.getParameter (ParamIndex::Dry_Wet), 0.25f);
    EXPECT_EQ (p.getPresets().getCurrentPresetName(), " ");

    // A lowercase root and lowercase attribute names still load, so names are matched without
    // regard to case.
    ASSERT_TRUE (p.getPresets().loadPresetFile (writePreset ("Lower.mvp", "presetname=\"lower\" " + allValues().toLowerCase(), "morvanta_preset")));
    EXPECT_EQ (p.getPresets().getCurrentPresetName(), "lower");
    EXPECT_EQ (p.getParameter (ParamIndex::Global_Gain), 0.25f);
}

// A value whose exponent no number type holds reads as arithmetic says: infinity leaves
// the parameter as it was, zero sets it to 0.
TEST_F (PresetFileTest, ValuesWithHugeExponentsReadAsInfinityOrZero)
{
    MorvantaAudioProcessor p;
    // A known value that a load reading infinity must leave unchanged. lfoRate(3) is the parameter
    // written as LFO4_Rate.
    p.setParameter (ParamIndex::lfoRate (3), 0.7f);

    // The huge exponent reads as infinity and leaves this parameter alone, while the other values
    // still load.
    ASSERT_TRUE (p.getPresets().loadPresetFile (writePreset ("Huge.mvp", allValues ("LFO4_Rate") + "LFO4_Rate=\"0.1581e3880000000000000000002\"")));
    EXPECT_EQ (p.getParameter (ParamIndex::lfoRate (3)), 0.7f);
    EXPECT_EQ (p.getParameter (ParamIndex::Dry_Wet), 0.25f);

    // The hugely negative exponent reads as zero.
    ASSERT_TRUE (p.getPresets().loadPresetFile (writePreset ("Tiny.mvp", allValues ("LFO4_Rate") + "LFO4_Rate=\"0.1581e-3880000000000000000000002\"")));
    EXPECT_EQ (p.getParameter (ParamIndex::lfoRate (3)), 0.0f);
}

TEST_F (PresetFileTest, FilesThatAreNotPresetsChangeNothing)
{
    MorvantaAudioProcessor p;
    scrambleProcessor (p);
    // The name, like the values, must survive every refused file.
    p.getPresets().setCurrentPresetName ("Kept");
    const ProcessorSnapshot before (p);

    juce::MemoryBlock state;
    p.getStateInformation (state);
    const auto stateFile = home.presetFolder().getChildFile ("State.mvp");
    // The state chunk's XML, read from after its eight-byte header up to its terminating zero.
    stateFile.replaceWithText (juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8));

    // The cases are: a missing file, plain words, a state document, a preset-shaped file with a
    // state root, a directory and an endless device.
    const juce::File cases[] = {
        home.presetFolder().getChildFile ("Missing.mvp"),
        writePreset ("NotXml.mvp", "").withFileExtension ("mvp"),
        stateFile,
        writePreset ("OtherRoot.mvp", allValues(), "MORVANTA_STATE"),
        home.presetFolder(),
        juce::File ("/dev/zero"),
    };
    // Replaces the file's content after the array holds its path.
    cases[1].replaceWithText ("just some words");

    for (const auto& file : cases)
    {
        SCOPED_TRACE (file.getFullPathName());
        EXPECT_FALSE (p.getPresets().loadPresetFile (file));
        EXPECT_TRUE (ProcessorSnapshot (p) == before);
    }
}

TEST_F (PresetFileTest, LoadRequestIndexIsLimitedToTheList)
{
    MorvantaAudioProcessor empty;
    // With an empty list, the index resolves to a file named only ".mvp" in the folder.
    EXPECT_EQ (empty.getPresets().getPresetFileForIndex (0), home.presetFolder().getChildFile (".mvp"));

    for (auto name : { "One", "Two", "Three", "Four", "Five" })
        writePreset (juce::String (name) + ".mvp", "PresetName=\"" + juce::String (name) + "\"");

    MorvantaAudioProcessor p;
    const auto names = p.getPresets().getPresetNames();
    ASSERT_EQ (names.size(), 5);

    // Sorted, the names run Five, Four, One, Three, Two. Index 100 clamps to 4, which is "Two".
    EXPECT_EQ (p.getPresets().getPresetFileForIndex (100), home.presetFolder().getChildFile (names[4] + ".mvp"));
    EXPECT_EQ (p.getPresets().getPresetFileForIndex (2), home.presetFolder().getChildFile (names[2] + ".mvp"));
    EXPECT_EQ (p.getPresets().getPresetFileForIndex (-1), home.presetFolder().getChildFile (".mvp"));

    ASSERT_TRUE (p.getPresets().loadPresetFile (p.getPresets().getPresetFileForIndex (100)));
    EXPECT_EQ (p.getPresets().getCurrentPresetName(), names[4]);
    // Index -1 gives the ".mvp" file, which does not exist, so the load fails.
    EXPECT_FALSE (p.getPresets().loadPresetFile (p.getPresets().getPresetFileForIndex (-1)));
}

TEST_F (PresetFileTest, ProposedFileNameStaysInThePresetFolder)
{
    PresetLibrary library (PresetLibrary::Platform::linuxOS, home.getFolder().getFullPathName() + "/Base");
    library.initialise ("Morvanta", "mvp");

    // initialise adds a subfolder under the base; names resolve inside it with the extension
    // added.
    EXPECT_EQ (library.getFileForName ("Pad"), home.getFolder().getChildFile ("Base/Morvanta/Pad.mvp"));

    // A name from a host chunk or a preset file must not steer the save dialog elsewhere.
    for (auto name : { "../../evil", "/etc/passwd", "..\\..\\evil", ".." })
        EXPECT_EQ (library.getFileForName (name).getParentDirectory(), library.getFolder()) << name;
}

TEST (PresetLibrary, BaseFolderPerPlatform)
{
    TemporaryHome home;
    const auto h = home.getFolder().getFullPathName();
    EXPECT_EQ (PresetLibrary::defaultBaseFolder (PresetLibrary::Platform::linuxOS), h + "/Documents/Ostrel_Vane/Presets");
    EXPECT_EQ (PresetLibrary::defaultBaseFolder (PresetLibrary::Platform::macOS), h + "/Library/Audio/Presets/Ostrel_Vane");

    PresetLibrary windows (PresetLibrary::Platform::windows, "C:\\Users\\u\\AppData\\Roaming\\Ostrel_Vane\\Presets");
    windows.initialise ("Morvanta", "mvp");
    // The Windows folder path keeps backslashes and ends with a separator.
    EXPECT_EQ (windows.getFolderPath(), "C:\\Users\\u\\AppData\\Roaming\\Ostrel_Vane\\Presets\\Morvanta\\");
}

TEST_F (PresetFileTest, ANewPresetFolderStartsWithTheInstalledFactoryBank)
{
    // An installed bank in the second of two data folders; the first has none.
    const auto data = home.getFolder().getChildFile ("data");
    const auto bank = data.getChildFile ("morvanta/presets");
    bank.createDirectory();
    bank.getChildFile ("Ring Bell.mvp").replaceWithText ("factory ring");
    bank.getChildFile ("Slow Sweep.mvp").replaceWithText ("factory sweep");
    bank.getChildFile ("README.txt").replaceWithText ("not a preset");
    // The previous value is kept so it can be restored at the end.
    const juce::String previous = std::getenv ("XDG_DATA_DIRS") != nullptr ? std::getenv ("XDG_DATA_DIRS") : "";
    // The first entry has no bank, the second is relative, and the third holds the bank. The
    // lookup must still find the bank in the third.
    setenv ("XDG_DATA_DIRS", (home.getFolder().getChildFile ("empty").getFullPathName() + ":relative/share:" + data.getFullPathName()).toRawUTF8(), 1);

    EXPECT_EQ (FactoryBank::findInstalled ("Morvanta"), bank);

    {
        // A new preset folder receives the bank's .mvp files but not README.txt.
        MorvantaAudioProcessor first; // first run: the folder is new
        auto names = first.getPresets().getPresetNames();
        names.sort (false);
        EXPECT_EQ (names, juce::StringArray ({ "Ring Bell", "Slow Sweep" }));
    }

    // Later runs leave the user's folder as it is: edits stay, deletions stay deleted.
    home.presetFolder().getChildFile ("Ring Bell.mvp").replaceWithText ("my ring");
    home.presetFolder().getChildFile ("Slow Sweep.mvp").deleteFile();
    {
        MorvantaAudioProcessor later;
        EXPECT_EQ (later.getPresets().getPresetNames(), juce::StringArray ({ "Ring Bell" }));
        EXPECT_EQ (home.presetFolder().getChildFile ("Ring Bell.mvp").loadFileAsString(), "my ring");
    }

    // Copying never replaces a file already there.
    EXPECT_EQ (FactoryBank::copyInto (bank, home.presetFolder(), "mvp"), 1);
    EXPECT_EQ (home.presetFolder().getChildFile ("Ring Bell.mvp").loadFileAsString(), "my ring");
    EXPECT_EQ (home.presetFolder().getChildFile ("Slow Sweep.mvp").loadFileAsString(), "factory sweep");
    EXPECT_FALSE (home.presetFolder().getChildFile ("README.txt").exists());

    setenv ("XDG_DATA_DIRS", previous.toRawUTF8(), 1);
}
