/*
 * Tests AtomicFileWriter::write, which writes a buffer to a temporary file and then renames it
 * over the target. A successful write must leave only the new content and no stray files, a failed
 * write must leave the disk as it was, and names up to maxNameBytes must work for both the target
 * and its temporary file.
 */
#include "presets/AtomicFileWriter.h"
#include "TemporaryHome.h"
#include <gtest/gtest.h>

TEST (AtomicFileWriter, ReplacesTheWholeFileAndLeavesNothingElse)
{
    TemporaryHome home;
    const auto target = home.getFolder().getChildFile ("Pad.mvp");
    target.replaceWithText (juce::String::repeatedString ("old content ", 1000));

    const std::string text = "new";
    ASSERT_TRUE (AtomicFileWriter::write (target, text.data(), text.size()));
    EXPECT_EQ (target.loadFileAsString(), "new");
    // A single file in the folder means no temporary file is left after the rename.
    EXPECT_EQ (home.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (AtomicFileWriter, FailedWriteChangesNothingOnDisk)
{
    TemporaryHome home;
    const auto existing = home.getFolder().getChildFile ("Keep.mvp");
    existing.replaceWithText ("kept");
    const auto folderInTheWay = home.getFolder().getChildFile ("Folder.mvp");
    folderInTheWay.createDirectory();

    const std::string text = "new";
    // One write fails because its parent folder does not exist, the other because a directory
    // holds the target's name.
    EXPECT_FALSE (AtomicFileWriter::write (home.getFolder().getChildFile ("Missing/Pad.mvp"), text.data(), text.size()));
    EXPECT_FALSE (AtomicFileWriter::write (folderInTheWay, text.data(), text.size()));

    // The rename is the last step: when it fails the old file stays whole.
    EXPECT_EQ (existing.loadFileAsString(), "kept");
    EXPECT_TRUE (folderInTheWay.isDirectory());
    // The two entries are Keep.mvp and Folder.mvp; neither failure leaves a temporary file.
    EXPECT_EQ (home.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}

TEST (AtomicFileWriter, WritesNamesUpToTheLongestAFileSystemTakes)
{
    TemporaryHome home;
    // maxNameBytes - 4 ASCII characters plus the four bytes of ".mvp" fill the limit exactly.
    const auto ascii = juce::String::repeatedString ("x", AtomicFileWriter::maxNameBytes - 4) + ".mvp";
    // A two-byte character is repeated (maxNameBytes - 5) / 2 times and "x.mvp" adds five bytes;
    // the assert below therefore needs maxNameBytes - 5 to be even.
    const auto twoByte = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), (AtomicFileWriter::maxNameBytes - 5) / 2) + "x.mvp";

    for (const auto& name : { ascii, twoByte })
    {
        ASSERT_EQ (name.getNumBytesAsUTF8(), (size_t) AtomicFileWriter::maxNameBytes);
        const auto target = home.getFolder().getChildFile (name);

        // Twice: the second write replaces a file that exists.
        for (const std::string text : { "first", "second" })
            ASSERT_TRUE (AtomicFileWriter::write (target, text.data(), text.size())) << text;

        EXPECT_EQ (target.loadFileAsString(), "second");
        // The temporary file's name must also fit, or a write to a name this long could not begin.
        EXPECT_LE (AtomicFileWriter::temporaryFileFor (target).getFileName().getNumBytesAsUTF8(), (size_t) AtomicFileWriter::maxNameBytes);
    }

    // Two targets and nothing else: no temporary file survives either write.
    EXPECT_EQ (home.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}
