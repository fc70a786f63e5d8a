/*
 * Drives MorvantaAudioProcessor the way a host and its editor would. The tests cover its fixed
 * answers to host queries, a fresh instance's defaults and idle flags, setParameter dropping bad
 * input, the gesture sequence of applyParameterEdit, MIDI learn and unlearn, randomising with
 * excluded modules, and undo of exclusion changes. HostEventLog registers as a listener for as
 * long as it lives and records each notification as a string. Each string includes the value
 * getParameter returns at that moment, so a test can check both the order of events and when the
 * stored value changed.
 */
#include "engine/Randomiser.h"
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>
#include <limits>

namespace
{
/** Records what the host hears of one parameter, in order. */
struct HostEventLog : juce::AudioProcessorListener
{
    // Registration lasts from construction to destruction, so the log must not outlive the
    // processor; declared after it in a test, it is destroyed first.
    explicit HostEventLog (MorvantaAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostEventLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // Reading getParameter inside the callback shows the value already stored at the moment
        // the host is told.
        events.push_back ("set " + std::to_string (index) + " " + std::to_string (value) + " now " + std::to_string (processor.getParameter (index)));
    }
    // Whole-processor changes are not recorded; only parameter events matter to these tests.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        // The value is captured at the start of the gesture to show whether it has changed yet.
        events.push_back ("begin " + std::to_string (index) + " now " + std::to_string (processor.getParameter (index)));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ("end " + std::to_string (index)); }

    MorvantaAudioProcessor& processor;
    std::vector<std::string> events;
};
} // namespace

TEST (Processor, AnswersTheHostConfiguration)
{
    MorvantaAudioProcessor p;
    EXPECT_EQ (p.getName(), "Morvanta");
    EXPECT_EQ (p.getNumParameters(), 132);
    EXPECT_EQ (p.getParameters().size(), 132);
    EXPECT_EQ (p.getNumPrograms(), 0);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.silenceInProducesSilenceOut());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);

    // Both channels are named by their index plus one, as "1" and "2", and each reports itself as
    // part of a stereo pair.
    for (int i : { 0, 1 })
    {
        EXPECT_EQ (p.getInputChannelName (i), juce::String (i + 1));
        EXPECT_EQ (p.getOutputChannelName (i), juce::String (i + 1));
        EXPECT_TRUE (p.isInputChannelStereoPair (i));
        EXPECT_TRUE (p.isOutputChannelStereoPair (i));
    }

    // There are no programs: any index, whether negative, zero or far out of range, leaves the
    // current program at 0, and any program name reads empty.
    for (int i : { -1, 0, 5, 200 })
    {
        p.setCurrentProgram (i);
        p.changeProgramName (i, "Anything");
        EXPECT_EQ (p.getProgramName (i), "");
        EXPECT_EQ (p.getCurrentProgram(), 0);
    }
}

TEST (Processor, FreshInstanceStartsAtDefaultsWithFlagsIdle)
{
    MorvantaAudioProcessor p;

    // Every parameter starts at its record's default normalised value, with no controller assigned
    // (CC number -1), and is named after its table row.
    for (int i = 0; i < 132; ++i)
    {
        EXPECT_EQ (p.getParameter (i), p.getParameterRecord (i).getDefaultNormalised()) << i;
        EXPECT_EQ (p.getParameterRecord (i).getCcNumber(), -1);
        EXPECT_EQ (p.getParameterName (i), juce::String (ParameterTable::spec (i).name));
    }

    EXPECT_EQ (p.getPresets().getCurrentPresetName(), "Init");
    EXPECT_TRUE (p.getPresets().hasPresetListChanged());
    EXPECT_FALSE (p.getRequests().isPresetLoadPending());
    EXPECT_FALSE (p.getRequests().isMidiMapClearPending());
    EXPECT_FALSE (p.getRequests().isRandomisePending());
    EXPECT_FALSE (p.getEditorLink().isEditorSizeRequested());
    EXPECT_FALSE (p.getMidiLearn().isLearnModeOn());
    EXPECT_FALSE (p.getMidiLearn().isUnlearnModeOn());
    EXPECT_EQ (p.getRequests().requestedPresetIndex(), 0);
    // The tempo reads 120 before any host tempo has been given.
    EXPECT_EQ (p.getHostTempo(), 120.0f);
    EXPECT_EQ (p.getParamDisplayName(), "");
    EXPECT_EQ (p.getParamDisplayText(), "");
}

TEST (Processor, SetParameterIgnoresValuesOutsideTheRangeAndBadIndices)
{
    MorvantaAudioProcessor p;
    const float before = p.getParameter (7);

    // Values above 1, below 0 and NaN are all dropped rather than clamped, so the stored value
    // stays where it was.
    for (float bad : { 1.5f, -0.01f, std::numeric_limits<float>::quiet_NaN() })
    {
        p.setParameter (7, bad);
        EXPECT_EQ (p.getParameter (7), before);
    }

    // Indices outside 0 to 131 are ignored, and reading one gives 0 and an empty name.
    p.setParameter (-1, 0.5f);
    p.setParameter (132, 0.5f);
    EXPECT_EQ (p.getParameter (132), 0.0f);
    EXPECT_EQ (p.getParameterName (132), "");

    p.setParameter (7, 0.5f);
    // Normalised 0.5 on the cutoff reads 2765.00 Hz, the same value the host-parameter text tests
    // expect.
    EXPECT_EQ (p.getParameterText (7), "2765.00 Hz");
}

TEST (Processor, ApplyParameterEditRunsTheHostSequenceInOrder)
{
    MorvantaAudioProcessor p;
    HostEventLog log (p);

    // applyParameterEdit is the editor's path: begin a gesture, store and announce the value, end
    // the gesture, and write the readout name and text.
    p.applyParameterEdit (7, 0.5f);

    ASSERT_EQ (log.events.size(), 3u);
    EXPECT_EQ (log.events[0], "begin 7 now 1.000000"); // the gesture opens before the value changes
    // The listener already sees 0.5 stored when it is told of the change.
    EXPECT_EQ (log.events[1], "set 7 0.500000 now 0.500000");
    EXPECT_EQ (log.events[2], "end 7");
    EXPECT_EQ (p.getParamDisplayName(), "Filter1_Cutoff");
    EXPECT_EQ (p.getParamDisplayText(), "2765.00 Hz");
}

TEST (Processor, HostAutomationNeitherNotifiesNorTouchesTheReadout)
{
    MorvantaAudioProcessor p;
    HostEventLog log (p);

    // setParameter is the host's own path: no listener is told, and the readout stays empty.
    p.setParameter (18, 0.25f);
    EXPECT_TRUE (log.events.empty());
    EXPECT_EQ (p.getParamDisplayName(), "");
}

TEST (Processor, LearnAndUnlearnModesActOnTheEditedParameterOnly)
{
    struct Case
    {
        bool learn, unlearn;
        bool armed;
        int cc;
    };

    // Learn arms the edited parameter and keeps its controller; unlearn sets its controller to -1;
    // with both, it is armed and cleared. Parameter 8 must never change.
    const Case cases[] = {
        { false, false, false, 20 },
        { true, false, true, 20 },
        { false, true, false, -1 },
        { true, true, true, -1 },
    };

    for (const auto& c : cases)
    {
        MorvantaAudioProcessor p;
        p.getParameterRecord (7).setCcNumber (20);
        p.getParameterRecord (8).setCcNumber (21);
        p.getMidiLearn().setLearnMode (c.learn);
        p.getMidiLearn().setUnlearnMode (c.unlearn);

        p.applyParameterEdit (7, 0.3f);

        EXPECT_EQ (p.getParameterRecord (7).isLearnArmed(), c.armed);
        EXPECT_EQ (p.getParameterRecord (7).getCcNumber(), c.cc);
        EXPECT_FALSE (p.getParameterRecord (8).isLearnArmed());
        EXPECT_EQ (p.getParameterRecord (8).getCcNumber(), 21);
    }
}

TEST (Processor, RandomLeavesTheExcludedModulesAsTheyWereAndDrawsTheRestAsAlways)
{
    const auto excluded = ModuleSet().with (ModuleId::filter1).with (ModuleId::lfo2).with (ModuleId::output).with (ModuleId::mixer3);
    MorvantaAudioProcessor p, reference;

    // Away from the defaults first, so that keeping a value is not mistaken for a reset.
    for (int i = 0; i < 132; ++i)
        p.setParameter (i, ParameterTable::spec (i).isStepped() ? 0.0f : 0.3f);

    for (int m = 0; m < numModules; ++m)
        p.getExclusions().setExcludedFromRandom (ModuleId (m), excluded.contains (ModuleId (m)));

    std::vector<float> before;
    for (int i = 0; i < 132; ++i)
        before.push_back (p.getParameter (i));

    // Both processors draw with the same seed, and the reference has no exclusions; equal results
    // for included rows show that excluding modules does not shift the draws the other rows get.
    for (auto* processor : { &p, &reference })
    {
        processor->setRandomSeed (4321);
        processor->getPresets().requestRandomise();
        // Randomising is only posted as a request; serveRequests carries it out.
        processor->serveRequests();
    }

    int kept = 0, drawn = 0;

    for (int i = 0; i < 132; ++i)
    {
        if (excluded.contains (*RandomExclusions::moduleOfParameter (i)))
        {
            EXPECT_EQ (p.getParameter (i), before[(size_t) i]) << i;
            // kept counts only rows the randomiser would touch, so the total shows the excluded
            // modules' randomisable rows were reached and left alone.
            kept += Randomiser::isRandomised (i) ? 1 : 0;
        }
        else if (Randomiser::isRandomised (i))
        {
            EXPECT_EQ (p.getParameter (i), reference.getParameter (i)) << i;
            // More than 20 changed values show that a draw really took place.
            drawn += p.getParameter (i) != before[(size_t) i] ? 1 : 0;
        }
    }

    EXPECT_EQ (kept, 3 + 3 + 1 + 1); // Filter 1's controls, LFO 2's wave, rate and synced rate, Dry/Wet, Mixer 3's mix
    EXPECT_GT (drawn, 20);
}

TEST (Processor, EachExclusionTheUserTogglesIsOneUndoStep)
{
    MorvantaAudioProcessor p;
    // Exclusions are reached through the ParameterAccess interface; the checks against
    // p.getExclusions() show that both views read and write one state.
    ParameterAccess& access = p;
    auto& exclusions = access.getRandomExclusions();
    auto& history = p.getEditHistory();

    EXPECT_EQ (exclusions.moduleOfParameter (7), ModuleId::filter1);
    // An index past the last row has no module.
    EXPECT_EQ (exclusions.moduleOfParameter (132), std::nullopt);
    EXPECT_EQ (exclusions.moduleName (ModuleId::lfo3), "LFO 3");
    EXPECT_EQ (exclusions.moduleName (ModuleId::output), "Output");

    for (int m = 0; m < numModules; ++m)
        EXPECT_FALSE (exclusions.isExcludedFromRandom (ModuleId (m)));

    exclusions.setExcludedFromRandom (ModuleId::lfo3, true);
    // Of these calls, only the first exclusion, the knob edit and the buffer2 exclusion change
    // anything, so three undo steps result.
    exclusions.setExcludedFromRandom (ModuleId::lfo3, true); // already so: no step
    exclusions.setExcludedFromRandom (ModuleId (numModules), true); // no such module
    p.applyParameterEdit (7, 0.25f);
    exclusions.setExcludedFromRandom (ModuleId::buffer2, true);
    EXPECT_EQ (p.getExclusions().getModulesExcludedFromRandom(), ModuleSet().with (ModuleId::lfo3).with (ModuleId::buffer2));
    EXPECT_EQ (history.getNumSteps(), 3);

    // The first undo removes only the buffer2 exclusion; the later knob edit's value stays.
    ASSERT_TRUE (history.undo());
    EXPECT_FALSE (exclusions.isExcludedFromRandom (ModuleId::buffer2));
    EXPECT_TRUE (exclusions.isExcludedFromRandom (ModuleId::lfo3));
    EXPECT_EQ (p.getParameter (7), 0.25f);

    ASSERT_TRUE (history.undo()); // the knob edit between them
    EXPECT_TRUE (exclusions.isExcludedFromRandom (ModuleId::lfo3));
    // The third undo reaches the fresh state, with no exclusions and nothing left to undo.
    ASSERT_TRUE (history.undo());
    EXPECT_TRUE (p.getExclusions().getModulesExcludedFromRandom().isEmpty());
    EXPECT_FALSE (history.canUndo());

    // Redo brings back the first step only, the lfo3 exclusion.
    ASSERT_TRUE (history.redo());
    EXPECT_EQ (p.getExclusions().getModulesExcludedFromRandom(), ModuleSet().with (ModuleId::lfo3));

    // Letting a module back in is a step too.
    exclusions.setExcludedFromRandom (ModuleId::lfo3, false);
    EXPECT_FALSE (exclusions.isExcludedFromRandom (ModuleId::lfo3));
    ASSERT_TRUE (history.undo());
    EXPECT_TRUE (exclusions.isExcludedFromRandom (ModuleId::lfo3));
}
