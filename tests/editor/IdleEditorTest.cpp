// What the editor costs while nothing changes: its polls find nothing new and ask for no
// repaint, and on screen its ticks ride on the window's refreshes.
#include "EditorTestSupport.h"
#include "editor/DisplayRefreshWatcher.h"
#include "editor/MorvantaAudioProcessorEditor.h"

namespace
{
/** Stands in for a component's cached image to record every area that the component,
    or any child shown inside it, asks to have repainted. */
struct RepaintRecorder : juce::CachedComponentImage
{
    juce::RectangleList<int> areas;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add ({ 0, 0, 1 << 20, 1 << 20 });
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}
};

void runTicks (int ticks)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ticks * PollTick::intervalMs);
}

/** One block of a square LFO 1 at 4 kHz moving Filter 1's Morph. */
void runBlock (MorvantaAudioProcessor& processor, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    audio.clear();
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);
}

struct IdleEditorTest : ::testing::Test
{
    IdleEditorTest()
    {
        using namespace ParamIndex;
        const int morph = *ParameterTable::routingOf (Filter1_Morph);
        processor.setParameter (Filter1_Morph, 0.25f);
        processor.setParameter (LFO1_Wave, 0.2f); // square
        processor.setParameter (LFO1_Rate, 1.0f);
        processor.setParameter (LFO1_Rate_Multiply, 1.0f);
        processor.setParameter (ParameterTable::modulationSourceIndex (ModRouting (morph)), (float) Src_Lfo1 / 17.0f);
        processor.setParameter (ParameterTable::modulationDepthIndex (ModRouting (morph)), 1.0f);
        processor.prepareToPlay (44100.0, 64);
    }

    ~IdleEditorTest() override { processor.getEditorLink().setModulationShown (false); }

    MorvantaAudioProcessor processor;
};
} // namespace

TEST_F (IdleEditorTest, PollsThatFindNothingChangedRepaintNothing)
{
    for (bool shown : { false, true })
    {
        SCOPED_TRACE (shown ? "modulations shown" : "modulations not shown");
        processor.getEditorLink().setModulationShown (shown);
        runBlock (processor, 64); // a modulated value for the knob, when shown

        MorvantaAudioProcessorEditor editor (processor);
        editor.setVisible (true);
        runTicks (3); // the first polls fill in every text

        auto* recorder = new RepaintRecorder();
        editor.setCachedComponentImage (recorder); // the editor owns it from here
        recorder->areas.clear(); // taking it in repaints the editor once
        runTicks (6);
        EXPECT_TRUE (recorder->areas.isEmpty()) << recorder->areas.getBounds().toString();

        // What the recorder sees: a change shows at the next tick.
        processor.setParameter (ParamIndex::Filter1_Cutoff, shown ? 0.6f : 0.3f);
        runTicks (2);
        EXPECT_FALSE (recorder->areas.isEmpty());

        // A block that moves the modulation repaints only while modulations are shown.
        recorder->areas.clear();
        runBlock (processor, 5);
        runTicks (2);
        EXPECT_EQ (recorder->areas.isEmpty(), ! shown);

        editor.setCachedComponentImage (nullptr);
    }
}

TEST_F (IdleEditorTest, OnScreenTheTicksRideOnTheWindowsRefreshes)
{
    juce::SharedResourcePointer<PollTick> tick;
    auto editor = std::make_unique<MorvantaAudioProcessorEditor> (processor);
    editor->addToDesktop (0);
    editor->setVisible (true);

    const auto deadline = juce::Time::getMillisecondCounter() + 5000;

    while (! tick->isDrivenByRefreshes() && juce::Time::getMillisecondCounter() < deadline)
        runTicks (1);

    EXPECT_TRUE (tick->isDrivenByRefreshes());

    // The window goes; the editor, still open, polls on the timer again.
    editor->removeFromDesktop();
    runTicks (PollTick::watchMs / PollTick::intervalMs + 4);
    EXPECT_FALSE (tick->isDrivenByRefreshes());
}
