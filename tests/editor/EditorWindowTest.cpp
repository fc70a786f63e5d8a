/*
 * Checks the editor's layout, font scaling, stored size, size limits and tick without a real
 * screen. Every test builds its editor through openEditor, which first stores a size in the
 * processor's editor link; the editor takes that size when constructed. Screen limits come from
 * replacing the constrainer's findUsableArea with screenArea, which returns a fixed area, so
 * results do not depend on the machine's displays. Several effects happen only at the editor's
 * poll: a reset of the size, fitting a restored size to the screen, and serving requests. The
 * tests therefore call poll between acting and checking.
 */
#include "EditorTestSupport.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include <optional>

namespace
{
class EditorTest : public ::testing::Test
{
protected:
    // The size must be stored before construction, because a new editor reads it then, as the
    // reopened editor further down shows.
    std::unique_ptr<MorvantaAudioProcessorEditor> openEditor (float width, float height)
    {
        processor.getEditorLink().setEditorSize (width, height);
        return std::make_unique<MorvantaAudioProcessorEditor> (processor);
    }

    /** Clicks a button the way a mouse click does, through the message loop. */
    static void click (juce::Button& button)
    {
        // triggerClick delivers the click as a message, so the button's handlers run only once the
        // dispatch loop runs; 30 ms is the time allowed for that.
        button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    // Declared in the fixture, so it outlives every editor a test makes from it.
    MorvantaAudioProcessor processor;
};

using Bounds = juce::Rectangle<int>;
} // namespace

TEST_F (EditorTest, ChildrenSitAtTheirFractionsOfTheWindow)
{
    struct Case
    {
        int width, height;
        Bounds background, menu, controls, switcher, display, midi, logo, resizer;
    };

    // Each child's edges are fractions of the window rounded to whole pixels, and widths are
    // differences of rounded edges. For example, at 750 x 525 the controls run from 0.01 x 750 =
    // 7.5 → 8 to 0.99 x 750 = 742.5 → 743, a width of 735. Their height is 0.89 x 525 = 467.25 →
    // 467 minus a top of 21, which gives 446.
    const Case cases[] = {
        { 1000, 700, { 0, 0, 1000, 700 }, { 900, 4, 90, 18 }, { 10, 28, 980, 595 }, { 900, 654, 80, 21 }, { 400, 644, 200, 42 }, { 0, 644, 400, 42 }, { 820, 637, 60, 46 }, { 970, 672, 30, 28 } },
        { 750, 525, { 0, 0, 750, 525 }, { 675, 3, 68, 13 }, { 8, 21, 735, 446 }, { 675, 491, 60, 16 }, { 300, 483, 150, 32 }, { 0, 483, 300, 32 }, { 615, 478, 45, 34 }, { 728, 504, 22, 21 } },
        { 2000, 1400, { 0, 0, 2000, 1400 }, { 1800, 7, 180, 35 }, { 20, 56, 1960, 1190 }, { 1800, 1309, 160, 42 }, { 800, 1288, 400, 84 }, { 0, 1288, 800, 84 }, { 1640, 1274, 120, 91 }, { 1940, 1344, 60, 56 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        auto editor = openEditor ((float) c.width, (float) c.height);

        EXPECT_EQ (editor->getBounds().withZeroOrigin(), Bounds (0, 0, c.width, c.height));
        EXPECT_EQ (editor->getBackground().getBounds(), c.background);
        EXPECT_EQ (editor->getMenuButton().getBounds(), c.menu);
        EXPECT_EQ (editor->getControlsPanel().getBounds(), c.controls);
        // Both views take the same area; only one is visible at a time.
        EXPECT_EQ (editor->getPatchPanel().getBounds(), c.controls);
        EXPECT_EQ (editor->getPanelSwitcher().getBounds(), c.switcher);
        EXPECT_EQ (editor->getParamDisplay().getBounds(), c.display);
        EXPECT_EQ (editor->getMidiPanel().getBounds(), c.midi);
        EXPECT_EQ (editor->getLogo().getBounds(), c.logo);
        EXPECT_EQ (editor->getResizer().getBounds(), c.resizer);
    }
}

TEST_F (EditorTest, TextsScaleWithTheirComponents)
{
    auto editor = openEditor (1000, 700);
    EXPECT_NEAR (editor->getPanelSwitcher().getFont().getHeight(), 11.9f, 1.0e-4f);
    EXPECT_NEAR (editor->getPanelSwitcher().getLabel().getFont().getHeight(), 11.9f, 1.0e-4f);
    // The display's font is 24 scaled by its height, 42, over 70, and the MIDI panel's is 14
    // scaled by the same height over 50.
    EXPECT_NEAR (editor->getParamDisplay().getFont().getHeight(), 24.0f * 42.0f / 70.0f, 1.0e-3f);
    EXPECT_NEAR (editor->getMidiPanel().getFont().getHeight(), 14.0f * 42.0f / 50.0f, 1.0e-3f);

    // Going through other sizes and back must not drift.
    for (auto size : { juce::Point<int> (2000, 1400), juce::Point<int> (750, 525), juce::Point<int> (1000, 700) })
        editor->setSize (size.x, size.y);

    // After three resizes that end at the starting size, the font must be back at 11.9. Repeated
    // scaling may not add up rounding error.
    EXPECT_NEAR (editor->getPanelSwitcher().getFont().getHeight(), 11.9f, 1.0e-3f);
}

TEST_F (EditorTest, ListBoxTextScalesWithTheBoxes)
{
    auto editor = openEditor (1000, 700);
    auto& controls = editor->getControlsPanel();

    struct Box
    {
        const char* name;
        juce::ComboBox& box;
        int referenceHeight; // the box's height at 1000 x 700
        // Starts at 0 so the first size checked passes the growth check whatever its font.
        float previousFont = 0.0f;
    };

    Box boxes[] = { { "preset box", controls.getPresetComponent().getPresetBox(), 21 },
                    { "Mixer 1 source A", controls.getMixerPanel (1).getSourceABox(), 18 },
                    { "Multiplier 2 source B", controls.getMultiplierPanel (2).getSourceBBox(), 18 } };

    // The box's text is drawn by its label, with the font the look gives it.
    auto fontOf = [] (juce::ComboBox& box)
    {
        // The box's first child is taken to be the label that draws its text. If it isn't one, the
        // height 0 fails the checks below instead of crashing.
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        return label != nullptr ? label->getFont().getHeight() : 0.0f;
    };

    // At the reference size the lists keep the 15 they always had; the text then keeps
    // its ratio to the box, growing with it.
    for (const auto& b : boxes)
    {
        EXPECT_EQ (b.box.getHeight(), b.referenceHeight) << b.name;
        EXPECT_NEAR (fontOf (b.box), 15.0f, 1.0e-3f) << b.name;
    }

    // 750 x 525 is below the reference size and the others above it, in rising order, so each
    // box's font must grow at every step.
    for (auto size : { juce::Point<int> (750, 525), juce::Point<int> (1400, 980), juce::Point<int> (2000, 1400) })
    {
        editor->setSize (size.x, size.y);

        for (auto& b : boxes)
        {
            SCOPED_TRACE (juce::String (b.name) + " at " + size.toString());
            const auto font = fontOf (b.box);
            // The font keeps its ratio to the box. For example, a box with a reference height of
            // 18 that is now 36 high must get 15 x 36 / 18 = 30.
            EXPECT_NEAR (font, 15.0f * (float) b.box.getHeight() / (float) b.referenceHeight, 1.0e-3f);
            EXPECT_GT (font, b.previousFont);
            b.previousFont = font;
        }
    }
}

TEST_F (EditorTest, SizeIsStoredOnEveryLayoutAndAtClosing)
{
    auto editor = openEditor (1200, 840);
    EXPECT_EQ (editor->getWidth(), 1200);
    EXPECT_EQ (editor->getHeight(), 840);

    // Laying out the editor at a new size writes that size to the link straight away.
    editor->setSize (1100, 770);
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1100.0f);
    EXPECT_EQ (processor.getEditorLink().getEditorHeight(), 770.0f);

    // The stored width is spoiled before closing; closing writes the editor's own 1100 back.
    processor.getEditorLink().setEditorSize (0.0f, 770.0f);
    editor.reset();
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1100.0f);

    // A reopened editor takes the stored 1100 x 770 and starts on the controls view.
    auto reopened = std::make_unique<MorvantaAudioProcessorEditor> (processor);
    EXPECT_EQ (reopened->getWidth(), 1100);
    EXPECT_EQ (reopened->getHeight(), 770);
    EXPECT_TRUE (reopened->getControlsPanel().isVisible());
    EXPECT_EQ (reopened->getPanelSwitcher().getLabel().getText(), "CONTROLS");
}

TEST_F (EditorTest, StoredSizeIsUsedAsItIsEvenOutsideTheLimits)
{
    // The stored 600.9 x 300.5 becomes 600 x 300: the fractions are dropped. The result is below
    // the smallest size the corner allows (750 x 525), yet it is used.
    auto editor = openEditor (600.9f, 300.5f);
    EXPECT_EQ (editor->getWidth(), 600);
    EXPECT_EQ (editor->getHeight(), 300);
}

TEST_F (EditorTest, ResetUiSizeResizesAtTheNextTick)
{
    auto editor = openEditor (800, 560);
    // Performing the item only asks for a reset; the size stays at 800 until the poll serves the
    // request.
    editor->getMenuButton().perform (MenuButtonComponent::resetUiSize);
    EXPECT_EQ (editor->getWidth(), 800);

    editor->poll();
    // The poll applies 1000 x 700, clears the request and stores the new size.
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 700);
    EXPECT_FALSE (processor.getEditorLink().isEditorSizeRequested());
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 1000.0f);
    EXPECT_EQ (processor.getEditorLink().getEditorHeight(), 700.0f);

    // Without a request the tick leaves the size alone.
    editor->setSize (900, 630);
    editor->poll();
    EXPECT_EQ (editor->getWidth(), 900);
}

TEST_F (EditorTest, SwitchExchangesTheViews)
{
    auto editor = openEditor (1000, 700);
    // The button is reached directly; click runs the message loop so the switch takes effect
    // before the checks.
    auto& button = editor->getPanelSwitcher().button;
    auto& label = editor->getPanelSwitcher().getLabel();

    EXPECT_TRUE (editor->getControlsPanel().isVisible());
    EXPECT_FALSE (editor->getPatchPanel().isVisible());
    EXPECT_EQ (label.getText(), "CONTROLS");

    click (button);
    EXPECT_FALSE (editor->getControlsPanel().isVisible());
    EXPECT_TRUE (editor->getPatchPanel().isVisible());
    EXPECT_EQ (label.getText(), "PATCH");

    click (button);
    EXPECT_TRUE (editor->getControlsPanel().isVisible());
    EXPECT_FALSE (editor->getPatchPanel().isVisible());
    EXPECT_EQ (label.getText(), "CONTROLS");
}

TEST_F (EditorTest, CornerHoldsTheLimitsAndTheAspectRatio)
{
    auto editor = openEditor (1000, 700);
    auto& constrainer = editor->getConstrainer();

    struct Case
    {
        Bounds proposed;
        int width, height;
    };

    // A corner drag to 5000 x 4000 stops at the largest size, 100 x 50 rises to the smallest, and
    // 1300 x 910 lies between them and is kept.
    const Case cases[] = {
        { { 0, 0, 5000, 4000 }, 2000, 1400 },
        { { 0, 0, 100, 50 }, 750, 525 },
        { { 0, 0, 1300, 910 }, 1300, 910 },
    };

    for (const auto& c : cases)
    {
        // The flags say the bottom and right edges move, as when the corner is dragged.
        constrainer.setBoundsForComponent (editor.get(), c.proposed, false, false, true, true);
        EXPECT_EQ (editor->getWidth(), c.width) << c.proposed.toString();
        EXPECT_EQ (editor->getHeight(), c.height) << c.proposed.toString();
    }

    // Any size in between keeps the ratio to the nearest pixel.
    for (int width = 760; width <= 1990; width += 77)
    {
        constrainer.setBoundsForComponent (editor.get(), { 0, 0, width, 2000 }, false, false, true, false);
        // 1.4286 is 1000 / 700. For example, a width of 837 needs a height near 837 / 1.4286 ≈
        // 585.9, so within one pixel.
        EXPECT_NEAR ((double) editor->getWidth() / 1.4286f, (double) editor->getHeight(), 1.0) << width;
    }
}

namespace
{
/** A usable screen area the editor's constrainer is told about, as a display would give it. */
EditorSizeConstrainer::FindUsableArea screenArea (std::optional<Bounds> area)
{
    // The returned function ignores the component and reports the given area; nullopt stands for
    // no known screen.
    return [area] (const juce::Component&)
    { return area; };
}
} // namespace

TEST_F (EditorTest, CornerStopsAtTheEdgeOfTheScreen)
{
    // The editor in a window that shows a 56-pixel strip above it (a title bar and a
    // notice, as the Standalone's window does), placed on the screen at `window`.
    struct Case
    {
        const char* what;
        std::optional<Bounds> usable;
        juce::Point<int> window;
        Bounds proposed;
        int width, height;
    };

    // The height left below the strip sets the width. On 1600 x 1000, 1000 - 56 = 944 gives a
    // width of 944 x 1.4286 ≈ 1349. On the second screen the editor's top is at 100 + 56 = 156,
    // leaving 1080 - 156 = 924 rows, hence a width of 1320, which fits in the 1820 columns to the
    // right. On 700 x 500 the smallest size wins over the screen.
    const Case cases[] = {
        { "1600 x 1000: the strip above leaves 944 pixels of height", Bounds (0, 0, 1600, 1000), { 0, 0 }, { 0, 0, 5000, 4000 }, 1349, 944 },
        { "a size that fits is kept", Bounds (0, 0, 1600, 1000), { 0, 0 }, { 0, 0, 1300, 910 }, 1300, 910 },
        { "a large screen keeps the largest size", Bounds (0, 0, 2560, 1600), { 0, 0 }, { 0, 0, 5000, 4000 }, 2000, 1400 },
        { "1024 x 600", Bounds (0, 0, 1024, 600), { 0, 0 }, { 0, 0, 5000, 4000 }, 777, 544 },
        { "a screen smaller than the smallest size keeps the smallest size", Bounds (0, 0, 700, 500), { 0, 0 }, { 0, 0, 5000, 4000 }, 750, 525 },
        { "a second screen, the window not at its corner", Bounds (1600, 0, 1920, 1080), { 1700, 100 }, { 0, 0, 5000, 4000 }, 1320, 924 },
        { "no screen known: only the limits", std::nullopt, { 0, 0 }, { 0, 0, 5000, 4000 }, 2000, 1400 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto editor = openEditor (1000, 700);
        juce::Component window;
        // The window is 700 + 56 high, holding the strip above the editor.
        window.setBounds (c.window.x, c.window.y, 1000, 756);
        window.addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 56);
        // The function is set after the editor joins the window, so the editor's screen position
        // includes the window's place.
        editor->getConstrainer().findUsableArea = screenArea (c.usable);

        editor->getConstrainer().setBoundsForComponent (editor.get(), c.proposed.withPosition (0, 56), false, false, true, true);

        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
        // Only the dragged corner moves; the top-left corner stays put.
        EXPECT_EQ (editor->getPosition(), juce::Point<int> (0, 56));
        EXPECT_EQ (processor.getEditorLink().getEditorWidth(), (float) c.width);
    }
}

TEST_F (EditorTest, ARestoredSizeTooLargeForTheScreenShrinksOnceTheEditorIsOnIt)
{
    // The editor as a window of its own, which it may move back onto the screen, or inside
    // a host's window at `at`, which stays where the host put it.
    struct Case
    {
        int storedWidth, storedHeight;
        Bounds usable;
        juce::Point<int> at;
        bool inHostWindow;
        int width, height;
        juce::Point<int> endsAt;
    };

    // The height limits the fit. In the first case 1000 rows give a width of 1000 x 1.4286 ≈ 1429.
    // The 3000 x 1000 size, off the ratio, also ends at 1429 x 1000. In the host's window at 300,
    // 200 there are 800 rows left, so the width is 1143, within the 1300 columns. A window of its
    // own partly off the screen is moved to 0, 0.
    const Case cases[] = {
        { 2000, 1400, { 0, 0, 1600, 1000 }, { 0, 0 }, false, 1429, 1000, { 0, 0 } },
        { 3000, 1000, { 0, 0, 1600, 1000 }, { 0, 0 }, false, 1429, 1000, { 0, 0 } },
        { 2000, 1400, { 0, 0, 1600, 1000 }, { -201, -173 }, false, 1429, 1000, { 0, 0 } }, // centred on the screen, so partly off it
        { 2000, 1400, { 0, 0, 1600, 1000 }, { 300, 200 }, true, 1143, 800, { 300, 200 } }, // the room right of and below the host's window
        { 1000, 700, { 0, 0, 700, 500 }, { 0, 0 }, false, 750, 525, { 0, 0 } }, // never below the smallest size
        { 1200, 840, { 0, 0, 1600, 1000 }, { 100, 100 }, false, 1200, 840, { 100, 100 } }, // fits: kept
        { 600, 300, { 0, 0, 1600, 1000 }, { 0, 0 }, false, 600, 300, { 0, 0 } }, // outside the limits but on the screen: kept
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.storedWidth) + " x " + juce::String (c.storedHeight) + " at " + c.at.toString() + (c.inHostWindow ? " in a host's window" : ""));
        auto editor = openEditor ((float) c.storedWidth, (float) c.storedHeight);
        juce::Component hostWindow;
        // Positions are set and checked on whichever component stands as the window: the host's
        // component, or the editor itself.
        auto& window = c.inHostWindow ? hostWindow : static_cast<juce::Component&> (*editor);

        if (c.inHostWindow)
        {
            hostWindow.setSize (c.storedWidth, c.storedHeight);
            hostWindow.addAndMakeVisible (*editor);
        }

        window.setTopLeftPosition (c.at);

        // Not on a screen yet: the stored size as it is.
        editor->poll();
        EXPECT_EQ (editor->getWidth(), c.storedWidth);
        EXPECT_EQ (editor->getHeight(), c.storedHeight);

        editor->getConstrainer().findUsableArea = screenArea (c.usable);
        editor->poll();
        EXPECT_EQ (editor->getWidth(), c.width);
        EXPECT_EQ (editor->getHeight(), c.height);
        EXPECT_EQ (window.getPosition(), c.endsAt);
        EXPECT_EQ (processor.getEditorLink().getEditorWidth(), (float) c.width);
        EXPECT_EQ (processor.getEditorLink().getEditorHeight(), (float) c.height);

        // Fitted once: a size the host sets later is its own business.
        editor->setSize (c.storedWidth, c.storedHeight);
        editor->poll();
        EXPECT_EQ (editor->getWidth(), c.storedWidth);
    }
}

TEST_F (EditorTest, ResetUiSizeOnASmallScreenFitsTheScreen)
{
    auto editor = openEditor (800, 560);
    editor->getConstrainer().findUsableArea = screenArea (Bounds (0, 0, 900, 650));
    // The stored 800 x 560 fits in 900 x 650, so the first poll keeps it.
    editor->poll();
    ASSERT_EQ (editor->getWidth(), 800);

    editor->getMenuButton().perform (MenuButtonComponent::resetUiSize);
    editor->poll();
    // The reset asks for 1000 x 700, which is too large. A height of 650 would need a width of
    // about 929, more than 900, so the width sets the size: 900 / 1.4286 = 630.
    EXPECT_EQ (editor->getWidth(), 900);
    EXPECT_EQ (editor->getHeight(), 630);
    EXPECT_EQ (processor.getEditorLink().getEditorWidth(), 900.0f);
    EXPECT_FALSE (processor.getEditorLink().isEditorSizeRequested());
}

TEST_F (EditorTest, BackgroundGlowsAlongTheTop)
{
    auto editor = openEditor (1000, 700);
    const auto image = editor->getBackground().createComponentSnapshot ({ 0, 0, 1000, 700 });

    const auto top = image.getPixelAt (500, 0);
    EXPECT_GT ((int) top.getGreen(), 150);
    EXPECT_LT ((int) top.getRed(), (int) top.getGreen());
    // Row 28 is where the controls panel starts at this size, and it is already plain opaque
    // black, as is a pixel at the left of the middle.
    EXPECT_EQ (image.getPixelAt (500, 28).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (10, 400).getARGB(), 0xff000000u);
}

TEST_F (EditorTest, WithoutAudioTheEditorServesAListLoadAClearAndARandomise)
{
    // Never prepared and never given a block: a Standalone without an audio device.
    constexpr int cutoff = 7, mixDepth = 111; // randomising moves the cutoff, not the depth
    processor.setParameter (cutoff, 0.25f);
    processor.setParameter (mixDepth, 0.75f);
    // The preset file holds cutoff 0.25 and depth 0.75. The changes that follow make loading it
    // observable, and the CC mapping makes the clear observable.
    ASSERT_TRUE (processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile ("Ring Bell.mvp")));
    processor.setParameter (cutoff, 0.5f);
    processor.setParameter (mixDepth, 0.5f);
    processor.getPresets().setCurrentPresetName ("Init");
    processor.getParameterRecord (cutoff).setCcNumber (74);

    auto editor = openEditor (1000, 700);
    auto& bar = editor->getControlsPanel().getPresetComponent();
    // Polled once before the box is used, so the box is filled in first. Ids below are list index
    // + 1, since a ComboBox id of 0 means no item.
    bar.poll();
    auto& box = bar.getPresetBox();
    const auto start = juce::Time::getMillisecondCounterHiRes();

    // Selecting with a synchronous notification runs the box's listener at once; the two clicks
    // below arrive through the message loop.
    box.setSelectedId (processor.getPresets().getPresetNames().indexOf ("Ring Bell") + 1, juce::sendNotificationSync);
    editor->getMidiPanel().getClearButton().triggerClick();
    bar.getRandomButton().triggerClick();

    auto pending = [this]
    {
        const auto& requests = processor.getRequests();
        return requests.isPresetLoadPending() || requests.isMidiMapClearPending() || requests.isRandomisePending();
    };

    // The clicks arrive through the message loop, the serving comes with the editor's tick.
    auto allServed = [&]
    { return ! pending() && processor.getParameterRecord (cutoff).getCcNumber() == -1 && processor.getParameter (cutoff) != 0.25f; };

    // Runs the message loop in 10 ms slices for up to one second. The editor's tick runs there and
    // serves the requests, since no blocks run.
    while (! allServed() && juce::Time::getMillisecondCounterHiRes() - start < 1000.0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    // If requests are still pending, the test stops here rather than checking a half-served state.
    ASSERT_FALSE (pending());
    EXPECT_EQ (processor.getPresets().getCurrentPresetName(), "Ring Bell");
    EXPECT_EQ (processor.getParameter (mixDepth), 0.75f);
    EXPECT_NE (processor.getParameter (cutoff), 0.25f); // randomised after the load
    EXPECT_EQ (processor.getParameterRecord (cutoff).getCcNumber(), -1);

    // Both are polled so their displays read the served state.
    editor->getMidiPanel().poll();
    bar.poll();
    EXPECT_FALSE (editor->getMidiPanel().getClearButton().getToggleState());
    EXPECT_EQ (box.getText(), "Ring Bell");
}

TEST_F (EditorTest, WhileBlocksRunTheEditorLeavesRequestsToTheNextBlock)
{
    auto editor = openEditor (1000, 700);
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    processor.prepareToPlay (44100.0, 64);
    processor.processBlock (audio, midi);

    processor.getParameterRecord (7).setCcNumber (74);
    processor.getEditorLink().requestMidiMapClear();
    // Once blocks have run, the editor's tick leaves the clear pending and the mapping in place.
    editor->poll();
    EXPECT_TRUE (processor.getEditorLink().isMidiMapClearPending());
    EXPECT_EQ (processor.getParameterRecord (7).getCcNumber(), 74);

    // The next block serves the request and clears the mapping.
    processor.processBlock (audio, midi);
    EXPECT_FALSE (processor.getEditorLink().isMidiMapClearPending());
    EXPECT_EQ (processor.getParameterRecord (7).getCcNumber(), -1);
}
