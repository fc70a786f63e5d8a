// Runs the editor tests with the framework's GUI side initialised once, and with HOME in
// a fresh temporary folder so no test reads or writes the user's settings or presets.

#include "../support/XErrors.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace
{
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

        // The test programs share one display when run side by side, and the framework may
        // ask about a window another program has just closed. An application of the
        // framework ignores such protocol errors; without one, Xlib's default handler would
        // end the process.
        keepXErrorsNonFatal();
    }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};
} // namespace

int main (int argc, char** argv)
{
    char homeTemplate[] = "/tmp/morvanta-editor-tests-XXXXXX";

    if (mkdtemp (homeTemplate) == nullptr)
        return 1;

    setenv ("HOME", homeTemplate, 1);

    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new GuiEnvironment());
    const int result = RUN_ALL_TESTS();

    juce::File (homeTemplate).deleteRecursively();
    return result;
}
