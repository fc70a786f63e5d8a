// "Show Modulation": the knobs draw where their modulation has their value, the patch
// view's rows their live levels, and nothing is drawn while the option is off.
#include "EditorTestSupport.h"
#include "editor/ModDepthComponent.h"
#include "editor/ModTargetComponent.h"
#include "editor/MorvantaLook.h"
#include "editor/patch/PatchPanel.h"
#include "editor/controls/ParameterKnob.h"
#include <cmath>
#include <limits>

using namespace ParamIndex;

namespace
{
struct ModulationDisplayTest : ::testing::Test
{
    ModulationDisplayTest()
    {
        processor.prepareToPlay (44100.0, 64);
        processor.setParameter (LFO1_Wave, 0.2f); // a square: +1 for its first half period
    }

    ~ModulationDisplayTest() override { processor.getEditorLink().setModulationShown (false); }

    void modulate (int target, Source source, float depth)
    {
        const auto k = *ParameterTable::routingOf (target);
        processor.setParameter (ParameterTable::modulationSourceIndex (k), (float) source / 17.0f);
        processor.setParameter (ParameterTable::modulationDepthIndex (k), depth);
    }

    /** One block with this input on both channels. */
    void runBlock (float input = 0.0f)
    {
        juce::AudioBuffer<float> audio (2, 64);

        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (audio.getWritePointer (c), input, 64);

        juce::MidiBuffer midi;
        processor.processBlock (audio, midi);
    }

    MorvantaAudioProcessor processor;
};

/** The colour at the end of a knob's modulation arc, for a modulated position. */
juce::Colour colourAtArcEnd (juce::Component& knob, juce::Slider& slider, float position)
{
    const auto rotary = slider.getRotaryParameters();
    const auto b = slider.getBounds();
    const auto r = MorvantaLook::rotaryGeometry (b.getX(), b.getY(), b.getWidth(), b.getHeight(), position, rotary.startAngleRadians, rotary.endAngleRadians);
    const auto end = juce::Point<float> (r.centreX, r.centreY).getPointOnCircumference (0.8f * r.radius, r.angle);
    return knob.createComponentSnapshot (knob.getLocalBounds()).getPixelAt (juce::roundToInt (end.x), juce::roundToInt (end.y));
}
} // namespace

TEST_F (ModulationDisplayTest, KnobsDrawWhereTheModulationHasTheirValueOnlyWhileShown)
{
    // LFO 1 stands at +1 for the whole first block: Morph 25 % swings to 50 %, LFO 2's
    // wave 2 (range 2) to 4, which its knob shows as the whole step 4 of 5.
    processor.setParameter (Filter1_Morph, 0.25f);
    processor.setParameter (lfoWave (1), 0.4f);
    modulate (Filter1_Morph, Src_Lfo1, 1.0f);
    modulate (lfoWave (1), Src_Lfo1, 1.0f);

    ParameterKnob morphKnob (processor, Filter1_Morph, "Morph");
    ParameterKnob waveKnob (processor, lfoWave (1), "Wave");

    struct Case
    {
        juce::Component& knob;
        juce::Slider& slider;
        std::function<void()> poll;
        std::function<const ModulationArc&()> arc;
        float position;
    };

    const Case cases[] = {
        { morphKnob, morphKnob.getSlider(), [&]
          { morphKnob.poll(); },
          [&]() -> const ModulationArc&
          { return morphKnob.getModulationArc(); },
          0.5f },
        { waveKnob, waveKnob.getSlider(), [&]
          { waveKnob.poll(); },
          [&]() -> const ModulationArc&
          { return waveKnob.getModulationArc(); },
          0.8f },
    };

    const juce::Colour accent (MorvantaLook::accent);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob.getName());
        processor.getEditorLink().setModulationShown (false);
        runBlock();
        c.poll();
        EXPECT_FALSE (c.arc().isShown());
        EXPECT_FALSE (coloursClose (colourAtArcEnd (c.knob, c.slider, c.position), accent));

        processor.getEditorLink().setModulationShown (true);
        runBlock();
        c.poll();
        ASSERT_TRUE (c.arc().isShown());
        EXPECT_NEAR (c.arc().getPosition(), c.position, 1.0e-6f);
        EXPECT_TRUE (coloursClose (colourAtArcEnd (c.knob, c.slider, c.position), accent));

        // Turned off again, the arc goes at the next poll.
        processor.getEditorLink().setModulationShown (false);
        c.poll();
        EXPECT_FALSE (c.arc().isShown());
    }

    // A modulation taken away while no audio runs is not drawn on.
    processor.getEditorLink().setModulationShown (true);
    runBlock();
    morphKnob.poll();
    ASSERT_TRUE (morphKnob.getModulationArc().isShown());
    processor.setParameter (ParameterTable::modulationDepthIndex (*ParameterTable::routingOf (Filter1_Morph)), 0.0f);
    morphKnob.poll();
    EXPECT_FALSE (morphKnob.getModulationArc().isShown());
}

TEST_F (ModulationDisplayTest, PatchRowsShowTheLiveLevelOfEachActiveSlot)
{
    PatchPanel panel (processor, processor.getModulationView());
    panel.setBounds (10, 28, 980, 595);

    // Morph 25 % moved up by a quarter of its range, Crusher 1's mix 50 % moved down by a
    // quarter (the input at -0.5, depth 100 %).
    processor.setParameter (Filter1_Morph, 0.25f);
    modulate (Filter1_Morph, Src_Lfo1, 1.0f);
    processor.setParameter (Crusher1_Mix, 0.5f);
    modulate (Crusher1_Mix, Src_Input, 1.0f);

    const auto pollAll = [&panel]
    {
        for (int i = 0; i < PatchPanel::numRows; ++i)
            panel.getRow (i).depth->poll();
    };

    const int firstModulationRow = PatchPanel::numRows - ParameterTable::numModulationTargets;
    const auto rowOf = [firstModulationRow] (int target)
    { return firstModulationRow + (int) *ParameterTable::routingOf (target); };

    processor.getEditorLink().setModulationShown (true);
    runBlock (-0.5f);
    pollAll();

    for (int i = 0; i < PatchPanel::numRows; ++i)
    {
        auto& depth = *panel.getRow (i).depth;
        const auto bar = depth.getLevelBar();
        const int middle = depth.getWidth() / 2;
        const int quarter = juce::roundToInt (0.25f * (float) (middle - 1));
        SCOPED_TRACE (panel.getRow (i).caption->getLabel().getText());

        if (i == rowOf (Filter1_Morph))
            EXPECT_EQ (bar, juce::Rectangle<int> (middle, depth.getHeight() - 3, quarter, 2));
        else if (i == rowOf (Crusher1_Mix))
            EXPECT_EQ (bar, juce::Rectangle<int> (middle - quarter, depth.getHeight() - 3, quarter, 2));
        else
            EXPECT_TRUE (bar.isEmpty()); // audio inputs and routings without a source or depth
    }

    processor.getEditorLink().setModulationShown (false);
    pollAll();

    for (int i = 0; i < PatchPanel::numRows; ++i)
        EXPECT_TRUE (panel.getRow (i).depth->getLevelBar().isEmpty());
}

TEST_F (ModulationDisplayTest, ALiveLevelFollowsTheModulationWithNoValueStored)
{
    // Crusher 1's mix 50 % modulated by the input at depth 100 %: the input at -0.5, then
    // at +0.5, moves the level from a quarter down to a quarter up while no parameter
    // record changes, so only the modulation's own count tells the field to look again.
    PatchPanel panel (processor, processor.getModulationView());
    panel.setBounds (10, 28, 980, 595);
    processor.setParameter (Crusher1_Mix, 0.5f);
    modulate (Crusher1_Mix, Src_Input, 1.0f);
    processor.getEditorLink().setModulationShown (true);

    const int firstModulationRow = PatchPanel::numRows - ParameterTable::numModulationTargets;
    auto& depth = *panel.getRow (firstModulationRow + (int) *ParameterTable::routingOf (Crusher1_Mix)).depth;
    const int middle = depth.getWidth() / 2;
    const int quarter = juce::roundToInt (0.25f * (float) (middle - 1));

    runBlock (-0.5f);
    depth.poll();
    EXPECT_EQ (depth.getLevelBar(), juce::Rectangle<int> (middle - quarter, depth.getHeight() - 3, quarter, 2));

    const auto stores = PluginParameter::valuesStored();
    runBlock (0.5f);
    ASSERT_EQ (PluginParameter::valuesStored(), stores);
    depth.poll();
    EXPECT_EQ (depth.getLevelBar(), juce::Rectangle<int> (middle, depth.getHeight() - 3, quarter, 2));
}

TEST_F (ModulationDisplayTest, DepthFieldsAndSlotsLookAgainOnlyWhenSomethingMoved)
{
    // A field's picture made stale behind its back stays as it is while nothing moves,
    // which shows that the poll did no work; the next value stored anywhere brings it
    // back to the processor's.
    const auto k = *ParameterTable::routingOf (Filter1_Cutoff);
    const int depthIndex = ParameterTable::modulationDepthIndex (k);
    processor.setParameter (depthIndex, 0.25f);

    ModDepthComponent depth (processor, depthIndex);
    ModTargetComponent slot (processor, ParameterTable::modulationSourceIndex (k));
    depth.poll();
    slot.poll();
    ASSERT_NEAR (depth.getSlider().getValue(), 0.25, 1.0e-6);
    ASSERT_EQ (slot.getText(), "None");

    depth.getSlider().setValue (0.75, juce::dontSendNotification);
    runBlock(); // audio alone stores no value
    depth.poll();
    EXPECT_NEAR (depth.getSlider().getValue(), 0.75, 1.0e-6);

    processor.setParameter (Dry_Wet, 0.5f);
    depth.poll();
    EXPECT_NEAR (depth.getSlider().getValue(), 0.25, 1.0e-6);

    processor.setParameter (ParameterTable::modulationSourceIndex (k), (float) Src_Lfo1 / 17.0f);
    slot.poll();
    EXPECT_EQ (slot.getText(), "LFO 1");
}

TEST (ModulationArcTest, RedrawsOnlyWhenTheArcsEndMovesAPixelAndOnlyWhereTheArcIs)
{
    // A knob's slider standing at the middle of its sweep, with the modulated value just
    // beside it: the arc is short, so its area is a small part of the knob.
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    slider.setBounds (10, 0, 80, 64);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification);

    const auto rotary = slider.getRotaryParameters();
    const auto sweep = rotary.endAngleRadians - rotary.startAngleRadians;
    const auto arcRadius = MorvantaLook::modulationArcRadius (slider.getWidth(), slider.getHeight());
    const float pixel = 1.0f / (sweep * arcRadius); // the share of the sweep that moves the arc's end one pixel
    const auto endAt = [&] (float position)
    {
        const auto b = slider.getBounds();
        const auto r = MorvantaLook::rotaryGeometry (b.getX(), b.getY(), b.getWidth(), b.getHeight(), position, rotary.startAngleRadians, rotary.endAngleRadians);
        return juce::Point<float> (r.centreX, r.centreY).getPointOnCircumference (arcRadius, r.angle).roundToInt();
    };

    const float none = std::numeric_limits<float>::quiet_NaN();
    const float start = 0.55f;

    struct Step
    {
        const char* what;
        float position;
        bool redraws;
        float drawnAt; // where the arc stands afterwards
    };

    const Step steps[] = {
        { "no modulation, none before", none, false, none },
        { "the arc appears", start, true, start },
        { "its end moves by 0.6 of a pixel", start + 0.6f * pixel, false, start },
        { "0.6 more, 1.2 since it was drawn", start + 1.2f * pixel, true, start + 1.2f * pixel },
        { "0.6 back", start + 0.6f * pixel, false, start + 1.2f * pixel },
        { "1.5 pixels the other way", start - 0.3f * pixel, true, start - 0.3f * pixel },
        { "the arc goes", none, true, none },
    };

    ModulationArc arc;
    float drawn = none;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        const auto area = arc.update (step.position, slider);
        EXPECT_EQ (! area.isEmpty(), step.redraws);

        if (std::isnan (step.drawnAt))
            EXPECT_FALSE (arc.isShown());
        else
            EXPECT_FLOAT_EQ (arc.getPosition(), step.drawnAt);

        if (step.redraws)
        {
            // The stretch between the old end and the new one, and little more; an arc
            // that appears or goes, from the knob's own value on.
            for (auto position : { drawn, step.drawnAt })
                if (! std::isnan (position))
                    EXPECT_TRUE (area.contains (endAt (position))) << position;

            if (std::isnan (drawn) || std::isnan (step.drawnAt))
                EXPECT_TRUE (area.contains (endAt (0.5f)));

            EXPECT_TRUE (slider.getBounds().contains (area));
            EXPECT_LT (area.getWidth() * area.getHeight(), slider.getWidth() * slider.getHeight() / 4);
        }

        // The knob's own drawing is kept in an image only while the arc is over it.
        EXPECT_EQ (slider.getCachedComponentImage() != nullptr, arc.isShown());
        drawn = arc.getPosition();
    }
}
