// Renders the editor at its reference size into PNG files: each view, the controls view
// with "Show Modulation" on while a few modulations move, and a knob's control menu.
//
//     morvanta-screenshot [output folder]     (default: docs/images)
//
// It needs a display (run it under xvfb-run on a headless machine). The processor runs
// with HOME in a temporary folder, so the user's settings and presets are neither read
// nor written and the pictures show the plug-in's defaults.

#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/controls/FilterComponent.h"
#include "params/ParameterTable.h"
#include "params/ParameterTextReader.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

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

/** Sets a parameter from the text a user would type into it. */
bool setFromText (MorvantaAudioProcessor& processor, int index, const char* text)
{
    const auto read = ParameterTextReader::read (index, text, processor.getHostTempo());

    if (! read.ok())
    {
        std::cerr << "cannot set " << processor.getParameterRecord (index).getName() << " to " << text << ": " << read.error << "\n";
        return false;
    }

    processor.applyParameterEdit (index, read.normalised);
    return true;
}

/** Routes a few LFOs as a musician might, and runs a second of audio so that the
    modulations have values to show. */
bool runModulatedPatch (MorvantaAudioProcessor& processor)
{
    struct Route
    {
        int target;
        const char* source;
        const char* depth;
    };

    const Route routes[] = {
        { ParamIndex::filterCutoff (0), "LFO 1", "80" },
        { ParamIndex::filterMorph (1), "LFO 2", "25" },
        { ParamIndex::bufferSize (0), "LFO 3", "65" },
        { ParamIndex::crusherMix (0), "LFO 1", "75" },
        { ParamIndex::Dry_Wet, "LFO 4", "35" },
    };

    for (const auto& route : routes)
    {
        const auto k = *ParameterTable::routingOf (route.target);

        if (! setFromText (processor, ParameterTable::modulationSourceIndex (k), route.source)
            || ! setFromText (processor, ParameterTable::modulationDepthIndex (k), route.depth))
            return false;
    }

    constexpr int blockSize = 512;
    processor.getEditorLink().setModulationShown (true);
    processor.prepareToPlay (44100.0, blockSize);
    AudioBuffer<float> audio (2, blockSize);
    MidiBuffer midi;

    for (int block = 0; block < 44100 / blockSize + 7; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                audio.setSample (c, i, 0.5f * std::sin (0.05f * (float) (block * blockSize + i)));

        processor.processBlock (audio, midi);
    }

    return true;
}

/** A popup menu drawn as its window draws it, by the look's own menu methods: a menu
    window needs a window manager, which a bare virtual display lacks. The first item is
    drawn lit, as under the pointer. */
Image drawMenu (const PopupMenu& menu, LookAndFeel& look)
{
    const int border = look.getPopupMenuBorderSize();
    std::vector<std::pair<const PopupMenu::Item*, Rectangle<int>>> rows;
    int width = 0, y = border;

    for (PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        int w = 0, h = 0;
        look.getIdealPopupMenuItemSize (item.text, item.isSeparator, -1, w, h);
        rows.emplace_back (&item, Rectangle<int> (border, y, 0, h));
        width = jmax (width, w);
        y += h;
    }

    Image image (Image::ARGB, width + 2 * border, y + border, true);
    Graphics g (image);
    look.drawPopupMenuBackground (g, image.getWidth(), image.getHeight());

    for (size_t n = 0; n < rows.size(); ++n)
    {
        const auto& [item, area] = rows[n];
        Graphics::ScopedSaveState state (g);
        g.setOrigin (area.getPosition());
        look.drawPopupMenuItem (g, { width, area.getHeight() }, item->isSeparator, item->isEnabled, n == 0, item->isTicked, false, item->text, item->shortcutKeyDescription, nullptr, nullptr);
    }

    return image;
}

/** The editor with a knob's control menu open beside the knob, as one picture. */
bool writeControlMenuPng (MorvantaAudioProcessorEditor& editor, const File& file)
{
    auto& knob = editor.getControlsPanel().getFilterPanel (1).getKnob (1);
    const auto menu = drawMenu (knob.getControlMenu().build (knob.parameterIndex), editor.getLookAndFeel());
    const auto at = editor.getLocalPoint (&knob, knob.getLocalBounds().getCentre());

    auto picture = editor.createComponentSnapshot (editor.getLocalBounds());
    Graphics g (picture);
    g.drawImageAt (menu, at.x, at.y);

    file.deleteFile();
    FileOutputStream out (file);
    return out.openedOk() && PNGImageFormat().writeImageToStream (picture, out);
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

    const auto modulation = folder.getChildFile ("modulation-view.png");
    const auto controlMenu = folder.getChildFile ("control-menu.png");
    editor->getPanelSwitcher().button.triggerClick();
    bool shown = runModulatedPatch (processor);
    letPollsRun();
    shown = shown && writePng (*editor, modulation) && writeControlMenuPng (*editor, controlMenu);

    std::cout << (shown ? "wrote " : "failed to write ") << modulation.getFullPathName() << " and " << controlMenu.getFullPathName() << "\n";
    return ok && shown ? 0 : 1;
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
