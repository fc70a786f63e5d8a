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
    EXPECT_FALSE (AtomicFileWriter::write (home.getFolder().getChildFile ("Missing/Pad.mvp"), text.data(), text.size()));
    EXPECT_FALSE (AtomicFileWriter::write (folderInTheWay, text.data(), text.size()));

    // The rename is the last step: when it fails the old file stays whole.
    EXPECT_EQ (existing.loadFileAsString(), "kept");
    EXPECT_TRUE (folderInTheWay.isDirectory());
    EXPECT_EQ (home.getFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}
