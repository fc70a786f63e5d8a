// Renders the editor at its reference size, once in each view, into PNG files:
//
//     morvanta-screenshot [output folder]     (default: docs/images)
//
// It needs a display (run it under xvfb-run on a headless machine). The processor runs
// with HOME in a temporary folder, so the user's settings and presets are neither read
// nor written and the pictures show the plug-in's defaults.

#include "editor/MorvantaAudioProcessorEditor.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>

using namespace juce;

namespace
{
bool writePng (Component& component, const File& file)
{
    file.deleteFile();
    FileOutputStream out (file);
    return out.openedOk() && PNGImageFormat().writeImageToStream (component.createComponentSnapshot (component.getLocalBounds()), out);
}

/** Lets every component's 50 ms poll run a few times. */
void letPollsRun()
{
    MessageManager::getInstance()->runDispatchLoopUntil (250);
}

int run (const File& folder)
{
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    MorvantaAudioProcessor processor;
    std::unique_ptr<AudioProcessorEditor> created (processor.createEditor());
    auto* editor = dynamic_cast<MorvantaAudioProcessorEditor*> (created.get());

    if (editor == nullptr)
        return 1;

    editor->setSize (1000, 700);
    letPollsRun();

    const auto controls = folder.getChildFile ("controls-view.png");
    const auto patch = folder.getChildFile ("patch-view.png");
    bool ok = writePng (*editor, controls);

    editor->getPanelSwitcher().button.triggerClick();
    letPollsRun();
    ok = ok && editor->getPatchPanel().isVisible() && writePng (*editor, patch);

    std::cout << (ok ? "wrote " : "failed to write ") << controls.getFullPathName() << " and " << patch.getFullPathName() << "\n";
    return ok ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const auto folder = File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "docs/images");

    char homeTemplate[] = "/tmp/morvanta-screenshot-XXXXXX";
    if (mkdtemp (homeTemplate) == nullptr)
        return 1;
    setenv ("HOME", homeTemplate, 1);

    int result = 1;
    {
        ScopedJuceInitialiser_GUI gui;
        result = run (folder);
    }

    File (homeTemplate).deleteRecursively();
    return result;
}
