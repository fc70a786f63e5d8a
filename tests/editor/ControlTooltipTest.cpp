// The tooltips of the controls: what a resting pointer finds, and what drives the tips.

#include "EditorTestSupport.h"
#include "editor/ModDepthComponent.h"
#include "editor/ModSourceComponent.h"
#include "editor/ModTargetComponent.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/controls/ParameterKnob.h"
#include <functional>

namespace
{
// Parameter indices on the processor. Each expected tooltip below names the parameter at its
// index, so changing an index here means changing those texts too.
constexpr int buffer1Ratio = 2, filter1Cutoff = 7, lfo1Wave = 20;
constexpr int filter1CutoffModSrc = 70, filter1CutoffModDepth = 71, buffer1InputSrc = 118;

/** The tooltip of whatever component a resting pointer at this point of a control is
    over, as the tooltip window asks it. */
juce::String tooltipAt (juce::Component& control, juce::Point<int> point)
{
    // getComponentAt searches the control's children at a point given in the control's own
    // coordinates, and finds nothing in a component that isn't visible. That is why the loop below
    // makes each control visible before asking.
    auto* under = control.getComponentAt (point);
    auto* client = dynamic_cast<juce::TooltipClient*> (under);
    // When nothing under the point is a TooltipClient, the text names the component that was
    // found, or "nothing". A failed expectation then shows which child caught the point, not just
    // an empty string.
    return client != nullptr ? client->getTooltip() : "(no tooltip on " + (under != nullptr ? under->getName() : juce::String ("nothing")) + ")";
}
} // namespace

TEST (ControlTooltip, EveryControlNamesItsParameterAndValueAndATagSaysWhatItIsFor)
{
    MorvantaAudioProcessor processor;
    // The slot's tooltip reads both of these values: the source value 8/17 shows as "LFO 1" and
    // the depth 0.25 as "25.00 %", as the case for the slot expects.
    processor.setParameter (filter1CutoffModSrc, 8.0f / 17.0f);
    processor.setParameter (filter1CutoffModDepth, 0.25f);

    // The controls are built alone, outside any editor, and are never given bounds. The points in
    // the cases only land on them if each control sizes itself when it is constructed.
    ParameterKnob cutoff (processor, filter1Cutoff, "Cutoff");
    ParameterKnob ratio (processor, buffer1Ratio, "Ratio");
    ParameterKnob wave (processor, lfo1Wave, "Wave");
    ModDepthComponent depth (processor, filter1CutoffModDepth);
    ModTargetComponent slot (processor, filter1CutoffModSrc);
    // Nothing is set for this slot, so its expected tip comes from the processor's defaults.
    ModTargetComponent input (processor, buffer1InputSrc);
    ModSourceComponent tag ("LFO 1");

    struct Case
    {
        juce::Component& control;
        juce::Point<int> point;
        const char* tooltip;
    };

    // Points are in each control's local coordinates. For knobs, y 40 falls on the knob and y 90
    // on its caption, and both must give the same tip.
    const Case cases[] = {
        { cutoff, { 50, 40 }, "Filter1_Cutoff: 11000.00 Hz" }, // on the knob
        { cutoff, { 50, 90 }, "Filter1_Cutoff: 11000.00 Hz" }, // on its caption
        { ratio, { 50, 40 }, "Buffer1_Ratio: 1.00" },
        { wave, { 50, 40 }, "LFO1_Wave: Sin" },
        { wave, { 50, 90 }, "LFO1_Wave: Sin" },
        { depth, { 25, 10 }, "Filter1_CutoffModDepth: 25.00 %" },
        { slot, { 70, 10 }, "Filter1_CutoffModSrc: LFO 1, depth 25.00 %" },
        { input, { 70, 10 }, "Buffer1_InputSrc: Input, level 100.00 %" },
        { tag, { 70, 10 }, "drag onto a slot to route this source" },
    };

    for (const auto& c : cases)
    {
        c.control.setVisible (true);
        EXPECT_EQ (tooltipAt (c.control, c.point).toStdString(), c.tooltip) << c.control.getName() << " at " << c.point.toString();
    }

    // Made when asked, so it tells the value of that moment.
    processor.setParameter (filter1Cutoff, 0.0f);
    // Normalised 0 for the cutoff shows as 20.00 Hz, against 11000.00 Hz at its default above.
    EXPECT_EQ (tooltipAt (cutoff, { 50, 40 }).toStdString(), "Filter1_Cutoff: 20.00 Hz");
}

TEST (ControlTooltip, TheEditorShowsTooltipsAfterARestUnlessTheMenuSwitchedThemOff)
{
    MorvantaAudioProcessor processor;
    // The option starts on, which the first half of this test relies on.
    ASSERT_TRUE (processor.getEditorLink().getShowTooltips());

    auto editor = std::make_unique<MorvantaAudioProcessorEditor> (processor);
    ASSERT_NE (editor->getTooltips(), nullptr);
    // The bubble is a child of the editor, so it is drawn in the editor's own area.
    EXPECT_EQ (editor->getTooltips()->getBubble().getParentComponent(), editor.get());

    // Performing the menu item changes the stored option at once, but the editor drops its tooltip
    // object only at its next poll, so the check comes after polling.
    editor->getMenuButton().perform (MenuButtonComponent::showTooltips);
    EXPECT_FALSE (processor.getEditorLink().getShowTooltips());
    editor->poll();
    EXPECT_EQ (editor->getTooltips(), nullptr);

    // A new editor follows the option as it stands.
    editor = std::make_unique<MorvantaAudioProcessorEditor> (processor);
    // A new editor reads the option when it is built, so it starts without a tooltip and needs no
    // poll.
    EXPECT_EQ (editor->getTooltips(), nullptr);

    editor->getMenuButton().perform (MenuButtonComponent::showTooltips);
    editor->poll();
    EXPECT_NE (editor->getTooltips(), nullptr);
    EXPECT_TRUE (processor.getEditorLink().getShowTooltips());
}

// The pointer's own events drive the tooltips: a move starts one wait, and nothing runs
// while the pointer is still, whether a tip shows or not.
TEST (ControlTooltip, APointerAtRestShowsTheTipOfItsControlAndNothingRunsWhileItStaysStill)
{
    MorvantaAudioProcessor processor;
    MorvantaAudioProcessorEditor editor (processor);
    editor.addToDesktop (0);
    editor.setVisible (true);

    // Dereferenced without a check, because a fresh editor has its tooltip while the option is on,
    // as it is by default.
    auto& tooltips = *editor.getTooltips();
    auto& cutoff = editor.getControlsPanel().getFilterPanel (1).getKnob (1).getSlider();
    auto& resonance = editor.getControlsPanel().getFilterPanel (1).getKnob (2).getSlider();
    // Builds an event at the centre of the given component, in its own coordinates, with no
    // modifier keys or buttons held.
    const auto onKnob = [] (juce::Component& c)
    { return mouseEventAt (c, c.getLocalBounds().getCentre().toFloat(), {}); };

    EXPECT_FALSE (tooltips.isWaiting());

    // Entering a control starts the wait but shows nothing until the rest ends.
    tooltips.mouseEnter (onKnob (cutoff));
    EXPECT_TRUE (tooltips.isWaiting());
    EXPECT_EQ (tooltips.getTipShowing(), "");

    // restEnded is called directly as the end of the wait, so no real delay is needed. It shows
    // the tip of the control under the pointer and stops waiting.
    tooltips.restEnded();
    EXPECT_EQ (tooltips.getTipShowing(), "Filter1_Cutoff: 11000.00 Hz");
    EXPECT_FALSE (tooltips.isWaiting());
    EXPECT_TRUE (editor.getLocalBounds().contains (tooltips.getBubble().getBounds()));

    // Small moves over the same control keep its tip; another control's needs a new rest.
    tooltips.mouseMove (onKnob (cutoff));
    EXPECT_EQ (tooltips.getTipShowing(), "Filter1_Cutoff: 11000.00 Hz");
    EXPECT_FALSE (tooltips.isWaiting());

    tooltips.mouseMove (onKnob (resonance));
    EXPECT_EQ (tooltips.getTipShowing(), "");
    tooltips.restEnded();
    EXPECT_TRUE (tooltips.getTipShowing().startsWith ("Filter1_Resonance: "));

    struct Dismissal
    {
        const char* name;
        std::function<void (RestingPointerTooltip&, const juce::MouseEvent&)> act;
    };

    const Dismissal dismissals[] = {
        { "press", [] (RestingPointerTooltip& t, const juce::MouseEvent& e)
          { t.mouseDown (e); } },
        { "wheel", [] (RestingPointerTooltip& t, const juce::MouseEvent& e)
          { t.mouseWheelMove (e, {}); } },
        { "leaving the control", [] (RestingPointerTooltip& t, const juce::MouseEvent& e)
          { t.mouseExit (e); } },
    };

    // Each dismissal first gets a tip showing again with a move and a rest. The ASSERT stops the
    // test if that fails, since the dismissal check would prove nothing otherwise.
    for (const auto& d : dismissals)
    {
        tooltips.mouseMove (onKnob (cutoff));
        tooltips.restEnded();
        ASSERT_NE (tooltips.getTipShowing(), "") << d.name;

        d.act (tooltips, onKnob (cutoff));
        EXPECT_EQ (tooltips.getTipShowing(), "") << d.name;
        // A dismissal also leaves no wait running.
        EXPECT_FALSE (tooltips.isWaiting()) << d.name;
    }

    // A rest on what has no tooltip shows nothing.
    tooltips.mouseMove (onKnob (editor.getBackground()));
    tooltips.restEnded();
    EXPECT_EQ (tooltips.getTipShowing(), "");
    EXPECT_FALSE (tooltips.isWaiting());
}
