/*
 * Tests the preset tool's build, describe, --list-parameters and --help commands, mostly by
 * calling runPresetCommand in process on files in a temporary test folder, and once by running the
 * built program. build turns a text description (a name: line and NAME = VALUE lines) into a
 * preset file, and describe turns a preset file back into such text. The round-trip tests chain
 * describe and build and compare every normalised value bit for bit. The refusal tests pin the
 * exact one-line message and status 2, and check that nothing was written.
 */
#include "PresetCommand.h"
#include "PresetDescription.h"
#include "PresetFileReader.h"
#include "RenderTestSupport.h"
#include "params/ParameterModel.h"
#include "params/ParameterTable.h"
#include "presets/PresetFile.h"
#include <cstring>
#include <sstream>

namespace
{
struct PresetRun
{
    // Starts at -1 so a run that never happened differs from both success (0) and refusal (2).
    int status = -1;
    std::string out, err;
};

PresetRun runPresetTool (const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    PresetRun run;
    run.status = runPresetCommand (arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A bitwise compare, so 0.0 and -0.0 count as different and a NaN equals itself, where == would
// hide either case.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

class PresetCommand : public ::testing::Test
{
protected:
    PresetDescription read (const juce::String& name)
    {
        PresetDescription preset;
        std::string error;
        // A failed read is recorded, and a default description is still returned, so the calling
        // test goes on.
        EXPECT_TRUE (PresetFileReader::read (folder.file (name), preset, error)) << name << ": " << error;
        return preset;
    }

    /** describe, then build from what it printed. */
    void describeAndRebuild (const juce::String& preset, const juce::String& rebuilt)
    {
        // What describe prints becomes the input of the next build.
        const auto described = runPresetTool ({ "describe", preset.toStdString() });
        ASSERT_EQ (described.status, 0) << described.err;
        folder.file ("described.txt").replaceWithText (described.out);
        // --force because the fixture's tests reuse the same output file name round after round.
        const auto built = runPresetTool ({ "build", "described.txt", "-o", rebuilt.toStdString(), "--force" });
        ASSERT_EQ (built.status, 0) << built.err;
    }

    void expectSameValues (const PresetDescription& a, const PresetDescription& b, const juce::String& what)
    {
        EXPECT_EQ (a.name, b.name) << what;

        for (int i = 0; i < ParameterTable::numParameters; ++i)
            EXPECT_TRUE (sameBits (a.normalisedValues[(size_t) i], b.normalisedValues[(size_t) i])) << what << ": " << ParameterTable::spec (i).name;
    }

    // Declared before the folder, so JUCE is set up before the folder is made and shut down after
    // it is gone.
    const juce::ScopedJuceInitialiser_GUI juce;
    RenderTestFolder folder;
};
} // namespace

// The bank the build writes is this tool's work, and every preset in it survives being
// described and built again.
TEST_F (PresetCommand, RoundTripsEveryFactoryPreset)
{
    const auto descriptions = juce::File (MORVANTA_FACTORY_DESCRIPTIONS).findChildFiles (juce::File::findFiles, false, "*.txt");
    ASSERT_GE (descriptions.size(), 16);

    for (const auto& description : descriptions)
    {
        const auto built = runPresetTool ({ "build", description.getFullPathName().toStdString(), "-o", "built.mvp", "--force" });
        ASSERT_EQ (built.status, 0) << built.err;
        const auto original = read ("built.mvp");
        // The file must match, byte for byte, the bank's file named after its preset name, so the
        // factory bank has to be this tool's build output.
        EXPECT_EQ (folder.file ("built.mvp").loadFileAsString(), juce::File (MORVANTA_FACTORY_PRESETS).getChildFile (juce::String (original.name) + ".mvp").loadFileAsString()) << description.getFileName();

        describeAndRebuild ("built.mvp", "rebuilt.mvp");
        // Compares the preset rebuilt from describe's output with the one built from the
        // description.
        expectSameValues (read ("rebuilt.mvp"), original, description.getFileName());
    }
}

// Presets the plug-in itself saved, its lines wrapped by its XML writer, with values no
// description would choose; the rebuilt file loads into the plug-in bit for bit.
TEST_F (PresetCommand, RoundTripsRandomisedPresetsSavedByThePlugIn)
{
    // A fixed seed, so every run sets the same parameters to the same values.
    juce::Random random (14);

    for (int round = 0; round < 20; ++round)
    {
        MorvantaAudioProcessor saved;

        // About half the parameters get a random value; the rest keep their defaults.
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            if (random.nextBool())
                saved.setParameter (i, random.nextFloat());

        // The plug-in names a saved preset after its file.
        const auto savedName = "Random " + juce::String (round);
        ASSERT_TRUE (saved.getPresets().savePresetToFile (folder.file (savedName + ".mvp")));
        describeAndRebuild (savedName + ".mvp", "rebuilt.mvp");

        MorvantaAudioProcessor loaded;
        ASSERT_TRUE (loaded.getPresets().loadPresetFile (folder.file ("rebuilt.mvp")));
        EXPECT_EQ (loaded.getPresets().getCurrentPresetName(), "Random " + juce::String (round));

        for (int i = 0; i < ParameterTable::numParameters; ++i)
            ASSERT_TRUE (sameBits (loaded.getParameter (i), saved.getParameter (i))) << ParameterTable::spec (i).name << " in round " << round;
    }
}

TEST_F (PresetCommand, DescribesADefaultPresetAsItsNameOnly)
{
    MorvantaAudioProcessor processor;
    // A fresh processor holds only defaults, and describe prints just its name line, as the
    // expected output shows.
    ASSERT_TRUE (processor.getPresets().savePresetToFile (folder.file ("Init.mvp")));
    const auto run = runPresetTool ({ "describe", "Init.mvp" });
    EXPECT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (run.out, "name: Init\n");
    EXPECT_EQ (run.err, "");
}

TEST_F (PresetCommand, RefusesBadDescriptionsOnOneLineAndWritesNothing)
{
    struct Case
    {
        const char* description;
        const char* error;
    };

    // Each error names the file and a 1-based line number that counts comment and blank lines. The
    // no-name case has no line, and a repeated parameter also names the line that first set it.
    const Case cases[] = {
        { "name: X\nDry_Wett = 100\n", "bad.txt: line 2: unknown parameter 'Dry_Wett' (see --list-parameters)" },
        { "name: X\n# fine\nFilter1_Cutoff = 12000\n", "bad.txt: line 3: Filter1_Cutoff: 12000 is outside 20 to 11000 Hz" },
        { "name: X\nMixer1_SourceA = LFO 9\n", "bad.txt: line 2: Mixer1_SourceA: 'LFO 9' is not one of its values (see --list-parameters)" },
        { "name: X\nDry_Wet = loud\n", "bad.txt: line 2: Dry_Wet: 'loud' is not a number" },
        { "name: X\nDry_Wet 100\n", "bad.txt: line 2: expected NAME = VALUE" },
        { "Dry_Wet = 50\n", "bad.txt: no 'name:' line" },
        { "\nname: a/b\n", "bad.txt: line 2: the name must be usable as a file name" },
        { "name: X\nDry_Wet = 20\nDry_Wet = 30\n", "bad.txt: line 3: Dry_Wet is already set on line 2" },
    };

    for (const auto& c : cases)
    {
        folder.file ("bad.txt").replaceWithText (c.description);
        // Without --force and with no out.mvp present, so only the bad description can stop the
        // build.
        const auto run = runPresetTool ({ "build", "bad.txt", "-o", "out.mvp" });
        EXPECT_EQ (run.status, 2) << c.description;
        EXPECT_EQ (run.err, "morvanta-preset: " + std::string (c.error) + "\n");
        // Only the description is left: no output file and no partial file.
        EXPECT_EQ (folder.listFileNames(), juce::StringArray ({ "bad.txt" })) << c.description;
    }
}

TEST_F (PresetCommand, RefusesWhatThePlugInWouldNotLoadWhole)
{
    // A minimal preset file whose only value is Dry_Wet, set to the given text.
    const auto withValue = [] (const char* value)
    { return juce::String ("<?xml version=\"1.0\"?>\n<MORVANTA_PRESET PresetName=\"P\" Dry_Wet=\"") + value + "\"/>\n"; };

    struct Case
    {
        juce::String content;
        const char* error;
    };

    // An XML document type declaring an entity is refused as unreadable. Values outside 0 to 1,
    // and nan, are refused. A missing PresetName, or one unusable as a file name, is refused as
    // well.
    const Case cases[] = {
        { "this is no XML", "is not a preset file (not readable as XML)" },
        { "", "is not a preset file (not readable as XML)" },
        { "<?xml version=\"1.0\"?>\n<MORVANTA_STATE Dry_Wet=\"0.5\"/>", "is not a preset file (its root element is <MORVANTA_STATE>, not <MORVANTA_PRESET>)" },
        { "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e \"0.5\">]>\n<MORVANTA_PRESET PresetName=\"P\" Dry_Wet=\"&e;\"/>", "is not a preset file (not readable as XML)" },
        { withValue ("1.5"), "Dry_Wet=\"1.5\" is outside 0 to 1, which the plug-in does not load" },
        { withValue ("-0.25"), "Dry_Wet=\"-0.25\" is outside 0 to 1, which the plug-in does not load" },
        { withValue ("nan"), "Dry_Wet=\"nan\" is outside 0 to 1, which the plug-in does not load" },
        { "<MORVANTA_PRESET Dry_Wet=\"0.5\"/>", "has no PresetName" },
        { "<MORVANTA_PRESET PresetName=\"a/b\"/>", "PresetName \"a/b\": the name must be usable as a file name" },
    };

    for (const auto& c : cases)
    {
        folder.file ("bad.mvp").replaceWithText (c.content);
        const auto run = runPresetTool ({ "describe", "bad.mvp" });
        EXPECT_EQ (run.status, 2) << c.content;
        EXPECT_EQ (run.err, "morvanta-preset: bad.mvp: " + std::string (c.error) + "\n") << c.content;
        // Nothing goes to the output when a file is refused.
        EXPECT_EQ (run.out, "");
    }

    const auto missing = runPresetTool ({ "describe", "missing.mvp" });
    EXPECT_EQ (missing.status, 2);
    // A missing input gets the same one-line form, with status 2.
    EXPECT_EQ (missing.err, "morvanta-preset: missing.mvp: does not exist\n");
}

// As the plug-in reads them: attribute names in any case, the first of two, a text that is
// no number as 0, a missing value as the default.
TEST_F (PresetCommand, ReadsPresetFilesAsThePlugInDoes)
{
    // The root element matches in lowercase, and DRY_WET="1" comes first and wins over
    // Dry_Wet="0". Filter1_Morph's "soft" reads as 0 and is not printed, as the expected output
    // shows.
    folder.file ("odd.mvp").replaceWithText ("<morvanta_preset PresetName=\"Odd\" DRY_WET=\"1\" Dry_Wet=\"0\" Filter1_Morph=\"soft\"/>");
    const auto run = runPresetTool ({ "describe", "odd.mvp" });
    EXPECT_EQ (run.status, 0) << run.err;
    // A normalised 1 for Dry_Wet is shown as 100 %.
    EXPECT_EQ (run.out, "name: Odd\nDry_Wet = 100 %\n");
}

TEST_F (PresetCommand, BuildsADescriptionSavedWithAByteOrderMark)
{
    // The three bytes before "name:" are the byte order mark named in the test; the name line must
    // still be found behind them.
    const std::string text = "\xEF\xBB\xBFname: Marked\nDry_Wet = 20\n";
    folder.file ("marked.txt").replaceWithData (text.data(), text.size());
    const auto run = runPresetTool ({ "build", "marked.txt", "-o", "marked.mvp" });
    EXPECT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (read ("marked.mvp").name, "Marked");
}

TEST_F (PresetCommand, ReplacesAFileOnlyWithForceAndNeverAnInput)
{
    folder.file ("p.txt").replaceWithText ("name: P\nDry_Wet = 20\n");
    folder.file ("p.mvp").replaceWithText ("keep me");

    const auto refused = runPresetTool ({ "build", "p.txt", "-o", "p.mvp" });
    EXPECT_EQ (refused.status, 2);
    EXPECT_NE (refused.err.find ("already exists (use --force to replace it)"), std::string::npos) << refused.err;
    EXPECT_EQ (folder.file ("p.mvp").loadFileAsString(), juce::String ("keep me"));

    const auto description = folder.file ("p.txt").loadFileAsString();
    // An -o naming the input itself is refused even with --force, and the description is left as
    // it was.
    EXPECT_EQ (runPresetTool ({ "build", "p.txt", "-o", "p.txt", "--force" }).status, 2);
    EXPECT_EQ (folder.file ("p.txt").loadFileAsString(), description);

    EXPECT_EQ (runPresetTool ({ "build", "p.txt", "-o", "p.mvp", "--force" }).status, 0);
    EXPECT_EQ (read ("p.mvp").name, "P");
    // Exactly these two files remain, so no temporary file is left behind.
    EXPECT_EQ (folder.listFileNames(), juce::StringArray ({ "p.mvp", "p.txt" }));
}

TEST_F (PresetCommand, BuildsSeveralIntoAFolderNamedAfterTheirNames)
{
    folder.file ("a.txt").replaceWithText ("name: Alpha\nDry_Wet = 20\n");
    folder.file ("b.txt").replaceWithText ("name: Beta\nDry_Wet = 30\n");
    folder.file ("c.txt").replaceWithText ("name: Alpha\nDry_Wet = 40\n");
    folder.file ("bank").createDirectory();

    const auto clash = runPresetTool ({ "build", "a.txt", "b.txt", "c.txt", "-o", "bank" });
    EXPECT_EQ (clash.status, 2);
    // The name clash is found before anything is written, so the bank folder stays empty.
    EXPECT_EQ (clash.err, "morvanta-preset: two descriptions are both named 'Alpha'\n");
    EXPECT_EQ (folder.file ("bank").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    const auto run = runPresetTool ({ "build", "a.txt", "b.txt", "-o", "bank" });
    EXPECT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (read ("bank/Alpha.mvp").name, "Alpha");
    EXPECT_EQ (read ("bank/Beta.mvp").name, "Beta");

    // Several descriptions need a folder to go to.
    EXPECT_EQ (runPresetTool ({ "build", "a.txt", "b.txt", "-o", "x.mvp" }).status, 2);
    // The refused build creates nothing under that name.
    EXPECT_FALSE (folder.file ("x.mvp").exists());
}

// The program itself, as a shell script sees it.
TEST (PresetProgram, ReportsBadInputOnOneLineWithStatusTwo)
{
    RenderTestFolder folder;
    folder.file ("bad.txt").replaceWithText ("name: X\nLFO1_Sync = maybe\n");
    juce::ChildProcess process;
    // Runs the built program with absolute paths, so the result does not depend on its working
    // folder.
    ASSERT_TRUE (process.start (juce::StringArray { MORVANTA_PRESET_PROGRAM, "build", folder.file ("bad.txt").getFullPathName(), "-o", folder.file ("x.mvp").getFullPathName() }, juce::ChildProcess::wantStdErr));
    // Only the error output is captured, so this holds the message alone.
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (30000);

    // The program's exit status matches the in-process command's status 2.
    EXPECT_EQ (process.getExitCode(), 2u);
    // The file is named as it was given, here its full path.
    EXPECT_EQ (output, "morvanta-preset: " + folder.file ("bad.txt").getFullPathName() + ": line 2: LFO1_Sync: 'maybe' is not one of its values (see --list-parameters)\n");
    EXPECT_EQ (folder.listFileNames(), juce::StringArray ({ "bad.txt" }));
}

// Its messages point to a listing of the parameters: the tool has one of its own, and
// reads a note length at the tempo it is given.
TEST_F (PresetCommand, ListsTheParametersItsMessagesPointToAndTakesATempo)
{
    const auto listing = runPresetTool ({ "--list-parameters" });
    ASSERT_EQ (listing.status, 0) << listing.err;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_NE (listing.out.find (ParameterTable::spec (i).name), std::string::npos) << ParameterTable::spec (i).name;

    // Choice parameters list their value names after "values:".
    EXPECT_NE (listing.out.find ("values: None, Input, Buffer 1"), std::string::npos);
    const auto help = runPresetTool ({ "--help" }).out;
    EXPECT_NE (help.find ("--list-parameters"), std::string::npos);
    EXPECT_NE (help.find ("note length"), std::string::npos);

    struct Case
    {
        std::vector<std::string> tempo;
        const char* shows;
    };

    // An eighth note is half a beat: 60000 / 120 / 2 = 250 ms. At 90 bpm it is 60000 / 90 / 2 =
    // 333.3, shown as 333 ms; at 60 bpm it is 500 ms.
    const Case cases[] = {
        { {}, "250 ms" }, // 120 beats per minute unless told
        { { "--tempo", "90" }, "333 ms" },
        { { "--tempo", "60" }, "500 ms" },
    };

    folder.file ("eighth.txt").replaceWithText ("name: Eighth\nBuffer1_Size = 1/8\n");

    for (const auto& c : cases)
    {
        auto arguments = std::vector<std::string> { "build", "eighth.txt", "-o", "eighth.mvp", "--force" };
        arguments.insert (arguments.end(), c.tempo.begin(), c.tempo.end());
        const auto run = runPresetTool (arguments);
        ASSERT_EQ (run.status, 0) << run.err;
        // The note length is turned into a duration when the file is built, so the stored value
        // shows as milliseconds at the tempo given.
        EXPECT_EQ (ParameterModel::text (0, read ("eighth.mvp").normalisedValues[0]), c.shows);
    }

    // --tempo accepts 1 to 999, so 0 is refused with status 2.
    const auto badTempo = runPresetTool ({ "build", "eighth.txt", "-o", "eighth.mvp", "--force", "--tempo", "0" });
    EXPECT_EQ (badTempo.status, 2);
    EXPECT_EQ (badTempo.err, "morvanta-preset: --tempo: 0 is outside 1 to 999\n");
}
