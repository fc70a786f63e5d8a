/*
 * Drives MenuButtonComponent's commands through perform() and its popup through buildMenu(). The
 * processor starts with every parameter away from its default, controller 74 bound to parameter 7,
 * and a preset name set. Each reset is checked for which parameters it returns to default and how
 * many host events it sends. The view switches for modulation, tooltips and beat lock are checked
 * for their tick and for sending nothing, and beat lock also for being kept in the saved state.
 */
#include "editor/frame/MenuButtonComponent.h"
#include "../EditorTestSupport.h"

namespace
{
class MenuTest : public ::testing::Test
{
protected:
    // Starting every parameter off its default lets each reset show exactly which parameters it
    // touched.
    MenuTest()
    {
        // Move every parameter off its default and bind one controller.
        for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
            processor.setParameter (i, offDefault (i));

        processor.getParameterRecord (7).setCcNumber (74);
        processor.getPresets().setCurrentPresetName ("Something");
    }

    float offDefault (int index)
    {
        const auto d = processor.getParameterRecord (index).getDefaultNormalised();
        // Always differs from the default: a default above 0.5 gets 0.2, and one at or below 0.5
        // gets 0.8, which lies above it.
        return d > 0.5f ? 0.2f : 0.8f;
    }

    // Exact comparison: a reset must store the default itself.
    bool atDefault (int index) { return processor.getParameter (index) == processor.getParameterRecord (index).getDefaultNormalised(); }

    MorvantaAudioProcessor processor;
    MenuButtonComponent menu { processor, processor.getPresets(), processor.getEditorLink() };
};

bool isRoutingParameter (int i)
{
    // The 17 parameters Reset audio routing returns to default, which is also the number of set
    // events it must send.
    return (i >= 118 && i <= 131) || i == 40 || i == 41 || i == 42;
}

bool isModDepth (int i)
{
    // The mod depths are the odd indices from 57 to 117.
    return i >= 57 && i <= 117 && i % 2 == 1;
}
} // namespace

TEST_F (MenuTest, MenuListsItsCommandsInOrder)
{
    auto popup = menu.buildMenu();
    std::vector<std::pair<int, std::string>> items;

    // Separators are recorded as "-" with id 0, so their positions are part of the expected order.
    for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
        items.emplace_back (it.getItem().itemID, it.getItem().isSeparator ? "-" : it.getItem().text.toStdString());

    const std::vector<std::pair<int, std::string>> expected {
        { 1, "Reset audio routing" }, { 2, "Reset mod depths" }, { 3, "Revert to default settings" }, { 0, "-" }, { 4, "Reset UI Size" }, { 7, "Show Modulation" }, { 0, "-" }, { 8, "Beat Lock" }, { 0, "-" }, { 5, "Load Preset" }, { 0, "-" }, { 6, "Show Tooltips" }
    };
    EXPECT_EQ (items, expected);
}

TEST_F (MenuTest, ShowModulationIsASwitchTheMenuTicksAndTheHistoryIgnores)
{
    const auto ticked = [this]
    {
        auto popup = menu.buildMenu();

        for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
            if (it.getItem().itemID == MenuButtonComponent::showModulation)
                return it.getItem().isTicked;

        return false;
    };

    HostEventLog log (processor);
    // Compared with the state before the switch, so the check does not depend on what the
    // constructor's edits left in the history.
    const bool couldUndo = processor.getEditHistory().canUndo();
    EXPECT_FALSE (processor.getEditorLink().isModulationShown());
    EXPECT_FALSE (ticked());

    menu.perform (MenuButtonComponent::showModulation);
    EXPECT_TRUE (processor.getEditorLink().isModulationShown());
    EXPECT_TRUE (ticked());

    menu.perform (MenuButtonComponent::showModulation);
    EXPECT_FALSE (processor.getEditorLink().isModulationShown());
    EXPECT_FALSE (ticked());

    // A view option: no parameter moves and there is nothing to undo.
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (processor.getEditHistory().canUndo(), couldUndo);
}

TEST_F (MenuTest, ResetAudioRoutingRestoresOnlyTheDefaultChains)
{
    HostEventLog log (processor);
    menu.perform (MenuButtonComponent::resetAudioRouting);

    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
        EXPECT_EQ (atDefault (i), isRoutingParameter (i)) << i;

    EXPECT_EQ (processor.getParameterText (122), "Buffer 1");
    EXPECT_EQ (processor.getParameterText (130), "Mixer 1");
    EXPECT_EQ (processor.getParameterText (40), "Crusher 1");
    EXPECT_EQ (processor.getParameterText (42), "50.00 %");
    EXPECT_EQ (processor.getParameterText (119), "100.00 %");
    // 17 sets, one per routing parameter, starting with 118 and ending with 42, so the 118..131
    // block is written before 40..42.
    EXPECT_EQ (log.events.size(), 17u);
    EXPECT_EQ (log.events.front().rfind ("set 118 ", 0), 0u);
    EXPECT_EQ (log.events.back().rfind ("set 42 ", 0), 0u);
}

TEST_F (MenuTest, ResetModDepthsZeroesEveryDepthAndNothingElse)
{
    menu.perform (MenuButtonComponent::resetModDepths);

    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
    {
        if (isModDepth (i))
            EXPECT_EQ (processor.getParameterText (i), "0.00 %") << i;
        else
            EXPECT_EQ (processor.getParameter (i), offDefault (i)) << i;
    }
}

TEST_F (MenuTest, RevertRestoresEveryDefaultButKeepsControllers)
{
    HostEventLog log (processor);
    menu.perform (MenuButtonComponent::revertToDefaults);

    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
        EXPECT_TRUE (atDefault (i)) << i;

    // Revert also names the preset "Init" but leaves the controller binding in place.
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Init");
    EXPECT_EQ (processor.getParameterRecord (7).getCcNumber(), 74);
    // One set event per parameter reset.
    EXPECT_EQ (log.events.size(), 132u);
}

TEST_F (MenuTest, ResetUiSizeStoresTheDefaultAndRequestsTheResize)
{
    processor.getEditorLink().setEditorSize (800.0f, 560.0f);
    menu.perform (MenuButtonComponent::resetUiSize);
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1000.0f);
    EXPECT_EQ (processor.getEditorLink().getEditorHeight(), 700.0f);
    EXPECT_TRUE (processor.getEditorLink().isEditorSizeRequested());
}

TEST_F (MenuTest, DismissedMenuChangesNothing)
{
    HostEventLog log (processor);
    // Item id 0 is what a dismissed popup returns.
    menu.perform (0);
    EXPECT_TRUE (log.events.empty());
    EXPECT_FALSE (processor.getEditorLink().isEditorSizeRequested());
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Something");
}

TEST_F (MenuTest, CaptionScalesWithTheButton)
{
    // The caption font is three quarters of the button height: 20 gives 15, 18 gives 13.5, 35
    // gives 26.25.
    for (auto [height, font] : { std::pair { 20, 15.0f }, std::pair { 18, 13.5f }, std::pair { 35, 26.25f } })
    {
        menu.setSize (90, height);
        EXPECT_EQ (menu.getMenuButton().getBounds(), juce::Rectangle<int> (0, 0, 90, height));
        EXPECT_NEAR (menu.getMenuLabel().getFont().getHeight(), font, 1.0e-3f) << height;
    }
}

TEST_F (MenuTest, ShowTooltipsIsTickedWhileOnAndSwitchesTheOption)
{
    const auto ticked = [this]
    {
        const auto popup = menu.buildMenu();

        for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
            if (it.getItem().itemID == MenuButtonComponent::showTooltips)
                return it.getItem().isTicked;

        ADD_FAILURE() << "no Show Tooltips item";
        return false;
    };

    // Tooltips are on in a new processor.
    ASSERT_TRUE (processor.getEditorLink().getShowTooltips());
    EXPECT_TRUE (ticked());

    HostEventLog log (processor);
    menu.perform (MenuButtonComponent::showTooltips);
    EXPECT_FALSE (processor.getEditorLink().getShowTooltips());
    EXPECT_FALSE (ticked());

    menu.perform (MenuButtonComponent::showTooltips);
    EXPECT_TRUE (processor.getEditorLink().getShowTooltips());
    EXPECT_TRUE (ticked());
    EXPECT_TRUE (log.events.empty());
}

TEST_F (MenuTest, BeatLockIsASwitchTheMenuTicksAndTheHostStateKeeps)
{
    const auto ticked = [this]
    {
        const auto popup = menu.buildMenu();

        for (juce::PopupMenu::MenuItemIterator it (popup); it.next();)
            if (it.getItem().itemID == MenuButtonComponent::beatLock)
                return it.getItem().isTicked;

        ADD_FAILURE() << "no Beat Lock item";
        return false;
    };

    EXPECT_FALSE (processor.getEditorLink().isBeatLocked());
    EXPECT_FALSE (ticked());

    HostEventLog log (processor);
    menu.perform (MenuButtonComponent::beatLock);
    EXPECT_TRUE (processor.getEditorLink().isBeatLocked());
    EXPECT_TRUE (ticked());
    EXPECT_TRUE (log.events.empty());

    juce::MemoryBlock state;
    // The state is saved while beat lock is on; switching it off and restoring that state must
    // tick it again, so the flag travels with the host state.
    processor.getStateInformation (state);
    menu.perform (MenuButtonComponent::beatLock);
    EXPECT_FALSE (ticked());
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (ticked());
}
