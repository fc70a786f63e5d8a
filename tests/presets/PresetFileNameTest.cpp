/*
 * Runs PresetFileName::check over a table of chosen files and platforms. Each call returns a
 * verdict with a problem code, a canSave flag, an explanation, and the preset name and file the
 * save would use. The cases cover replacing or adding the .mvp extension, the characters each
 * platform refuses, and a length limit counted in UTF-8 bytes rather than characters. They also
 * cover a path with no file name and a slash that leads into a subfolder that does not exist.
 */
#include "presets/PresetFileName.h"
#include "TemporaryHome.h"
#include "presets/AtomicFileWriter.h"
#include <gtest/gtest.h>

using Problem = PresetFileName::Problem;
using Platform = PresetLibrary::Platform;

TEST (PresetFileName, NamesThePresetAfterTheFileOrSaysWhyItCannot)
{
    TemporaryHome home;
    const auto folder = home.getFolder();
    // ".mvp" takes four of the file name's bytes.
    const auto limit = AtomicFileWriter::maxNameBytes - 4; // the name's share of the limit, beside ".mvp"
    const auto e = juce::String::fromUTF8 ("\xc3\xa9"); // two bytes in UTF-8

    struct Case
    {
        juce::File chosen;
        Platform platform;
        Problem problem;
        juce::String name, written;
    };

    // Cases with no expected name only check the problem. limit/2 + 1 two-byte characters make at
    // least limit + 1 bytes, although there are fewer characters than limit. "My/Slash" still
    // names the preset "Slash" but reports that its folder is missing.
    const Case cases[] = {
        { folder.getChildFile ("Arcade Grit"), Platform::linuxOS, Problem::none, "Arcade Grit", "Arcade Grit.mvp" },
        { folder.getChildFile ("Arcade Grit.mvp"), Platform::linuxOS, Problem::none, "Arcade Grit", "Arcade Grit.mvp" },
        { folder.getChildFile ("Pad.txt"), Platform::linuxOS, Problem::none, "Pad", "Pad.mvp" },
        { folder.getChildFile ("A:B?"), Platform::linuxOS, Problem::none, "A:B?", "A:B?.mvp" }, // Linux file names take these
        { folder.getChildFile (juce::String::repeatedString ("x", limit)), Platform::linuxOS, Problem::none, {}, {} },
        { folder.getChildFile (juce::String::repeatedString (e, limit / 2) + "x"), Platform::linuxOS, Problem::none, {}, {} },
        { folder.getChildFile (juce::String::repeatedString ("x", limit + 1)), Platform::linuxOS, Problem::tooLong, {}, {} },
        { folder.getChildFile (juce::String::repeatedString (e, limit / 2 + 1)), Platform::linuxOS, Problem::tooLong, {}, {} }, // fewer characters than bytes
        { folder.getChildFile (juce::String::repeatedString ("x", 319)), Platform::linuxOS, Problem::tooLong, {}, {} },
        { juce::File ("/"), Platform::linuxOS, Problem::emptyName, {}, {} }, // no file name at all
        { folder.getChildFile ("Back\\Slash"), Platform::linuxOS, Problem::refusedCharacter, {}, {} },
        { folder.getChildFile ("My/Slash"), Platform::linuxOS, Problem::missingFolder, "Slash", "My/Slash.mvp" },
        { folder.getChildFile ("A:B"), Platform::windows, Problem::refusedCharacter, {}, {} },
        { folder.getChildFile ("Tab\tName"), Platform::windows, Problem::refusedCharacter, {}, {} },
        { folder.getChildFile ("Plain Name"), Platform::windows, Problem::none, "Plain Name", "Plain Name.mvp" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.getFileName().substring (0, 60));
        const auto verdict = PresetFileName::check (c.chosen, c.platform);

        EXPECT_EQ (verdict.problem, c.problem);
        // A verdict can be saved, and has an empty explanation, exactly when it reports no
        // problem.
        EXPECT_EQ (verdict.canSave(), c.problem == Problem::none);
        EXPECT_EQ (verdict.explanation.isEmpty(), c.problem == Problem::none) << verdict.explanation;

        // The name and the target file are compared only where the case gives them.
        if (c.name.isNotEmpty())
        {
            EXPECT_EQ (verdict.name, c.name);
            EXPECT_EQ (verdict.file, folder.getChildFile (c.written));
        }
    }
}
