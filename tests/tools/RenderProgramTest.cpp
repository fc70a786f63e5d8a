/*
 * Runs the built render program as a child process and checks what a shell script would see: its
 * exit status, what it prints and the files it leaves behind. One test passes a --set value that
 * is not a number and expects one line with status 2 and no file written. The other asks for the
 * parameter listing and checks names, value lists and its line count.
 */
#include "RenderTestSupport.h"

namespace
{
struct ProgramRun
{
    int status;
    juce::String output;
};

// Only stderr is captured (wantStdErr), so the returned text is what the program wrote there. A
// program that cannot be started gives status -1 and no output.
ProgramRun runProgram (const juce::StringArray& arguments)
{
    juce::StringArray command { MORVANTA_RENDER_PROGRAM };
    command.addArray (arguments);
    juce::ChildProcess process;

    if (! process.start (command, juce::ChildProcess::wantStdErr))
        return { -1, {} };

    // Reading runs until the program closes its output, so the wait that follows mostly just
    // collects the exit code.
    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (30000);
    return { (int) process.getExitCode(), output };
}
} // namespace

// The program itself: status and message as a shell script sees them.
TEST (RenderProgram, ReportsBadInputOnOneLineWithStatusTwo)
{
    RenderTestFolder folder;
    const auto run = runProgram ({ "--set", "Filter1_Cutoff=loud", "-o", folder.file ("out.wav").getFullPathName() });

    EXPECT_EQ (run.status, 2);
    EXPECT_EQ (run.output, "morvanta-render: --set Filter1_Cutoff: 'loud' is not a number\n");
    EXPECT_TRUE (folder.listFileNames().isEmpty());
}

TEST (RenderProgram, ListsEveryParameterWithItsValues)
{
    juce::ChildProcess process;
    // With the default flags, the listing is read from both stdout and stderr.
    ASSERT_TRUE (process.start (juce::StringArray { MORVANTA_RENDER_PROGRAM, "--list-parameters" }));
    const auto listing = process.readAllProcessOutput();
    EXPECT_EQ (process.getExitCode(), 0u);

    EXPECT_TRUE (listing.contains ("Filter1_Cutoff"));
    EXPECT_TRUE (listing.contains ("Mixer4_MixModDepth"));
    EXPECT_TRUE (listing.contains ("Dry_Wet_InputLevel"));
    EXPECT_TRUE (listing.contains ("values: None, Input, Buffer 1"));
    EXPECT_TRUE (listing.contains ("values: 8 bars, 4 bars"));
    EXPECT_EQ (juce::StringArray::fromLines (listing.trimEnd()).size(), 1 + 132 + 4 + 4 + 8 + 50);
}
