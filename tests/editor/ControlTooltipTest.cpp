// The tooltips of the controls: what the tooltip window finds under a resting pointer.

#include "EditorTestSupport.h"
#include "editor/ModDepthComponent.h"
#include "editor/ModSourceComponent.h"
#include "editor/ModTargetComponent.h"
#include "editor/MorvantaAudioProcessorEditor.h"
#include "editor/panels/FloatParameterKnob.h"
#include "editor/panels/IntParameterKnob.h"

namespace
{
constexpr int buffer1Ratio = 2, filter1Cutoff = 7, lfo1Wave = 20;
constexpr int filter1CutoffModSrc = 70, filter1CutoffModDepth = 71, buffer1InputSrc = 118;

/** The tooltip of whatever component a resting pointer at this point of a control is
    over, as the tooltip window asks it. */
juce::String tooltipAt (juce::Component& control, juce::Point<int> point)
{
    auto* under = control.getComponentAt (point);
    auto* client = dynamic_cast<juce::TooltipClient*> (under);
    return client != nullptr ? client->getTooltip() : "(no tooltip on " + (under != nullptr ? under->getName() : juce::String ("nothing")) + ")";
}
} // namespace

TEST (ControlTooltip, EveryControlNamesItsParameterAndValueAndATagSaysWhatItIsFor)
{
    MorvantaAudioProcessor processor;
    processor.setParameter (filter1CutoffModSrc, 8.0f / 17.0f);
    processor.setParameter (filter1CutoffModDepth, 0.25f);

    FloatParameterKnob cutoff (processor, filter1Cutoff, "Cutoff");
    FloatParameterKnob ratio (processor, buffer1Ratio, "Ratio");
    IntParameterKnob wave (processor, lfo1Wave, "Wave", 5);
    ModDepthComponent depth (processor, filter1CutoffModDepth);
    ModTargetComponent slot (processor, filter1CutoffModSrc);
    ModTargetComponent input (processor, buffer1InputSrc);
    ModSourceComponent tag ("LFO 1");

    struct Case
    {
        juce::Component& control;
        juce::Point<int> point;
        const char* tooltip;
    };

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
    EXPECT_EQ (tooltipAt (cutoff, { 50, 40 }).toStdString(), "Filter1_Cutoff: 20.00 Hz");
}

TEST (ControlTooltip, TheEditorShowsTooltipsAfterARestUnlessTheMenuSwitchedThemOff)
{
    MorvantaAudioProcessor processor;
    ASSERT_TRUE (processor.getShowTooltips());

    auto editor = std::make_unique<MorvantaAudioProcessorEditor> (processor);
    ASSERT_NE (editor->getTooltipWindow(), nullptr);
    EXPECT_EQ (editor->getTooltipWindow()->getParentComponent(), editor.get());

    editor->getMenuButton().perform (MenuButtonComponent::showTooltips);
    EXPECT_FALSE (processor.getShowTooltips());
    editor->poll();
    EXPECT_EQ (editor->getTooltipWindow(), nullptr);

    // A new editor follows the option as it stands.
    editor = std::make_unique<MorvantaAudioProcessorEditor> (processor);
    EXPECT_EQ (editor->getTooltipWindow(), nullptr);

    editor->getMenuButton().perform (MenuButtonComponent::showTooltips);
    editor->poll();
    EXPECT_NE (editor->getTooltipWindow(), nullptr);
    EXPECT_TRUE (processor.getShowTooltips());
}
