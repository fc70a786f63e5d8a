/*
 * Tests MIDI learn as it runs inside the processor. A test arms or binds parameters through edits,
 * learn or unlearn mode, a direct binding or a single-parameter request, then pushes controller
 * messages through processBlock. It then reads back the bound controller number, the armed flag
 * and the parameter value. A controller value maps to value / 127 of the normalised range, so 64
 * gives 64/127 and 127 gives the top.
 */
#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>

using namespace ParamIndex;

namespace
{
// Pairs a processor with a 2-channel, 16-sample buffer so that a test can send controller messages
// one block at a time.
struct LearnRig
{
    MorvantaAudioProcessor p;
    juce::AudioBuffer<float> audio { 2, 16 };

    // Puts one controller change at sample 0 on channel 3 into an otherwise empty block; clearing
    // the audio first makes every block start from silence.
    void controller (int number, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (3, number, value), 0);
        audio.clear();
        p.processBlock (audio, midi);
    }

    // Reads the bound controller number; the tests expect -1 when no controller is bound.
    int cc (int i) { return p.getParameterRecord (i).getCcNumber(); }
    bool armed (int i) { return p.getParameterRecord (i).isLearnArmed(); }
};
} // namespace

// One controller both binds the armed parameter and sets it: 64 becomes 64/127. The processor's
// display name and text then follow that parameter.
TEST (MidiLearn, LearnBindsAndSetsAtOnce)
{
    LearnRig rig;
    rig.p.getMidiLearn().setLearnMode (true);
    rig.p.applyParameterEdit (Filter1_Cutoff, 0.3f);
    EXPECT_TRUE (rig.armed (Filter1_Cutoff));

    rig.controller (74, 64);
    EXPECT_EQ (rig.cc (Filter1_Cutoff), 74);
    EXPECT_FALSE (rig.armed (Filter1_Cutoff));
    EXPECT_EQ (rig.p.getParameter (Filter1_Cutoff), 64.0f / 127.0f);
    EXPECT_EQ (rig.p.getParamDisplayName(), "Filter1_Cutoff");
    EXPECT_EQ (rig.p.getParamDisplayText(), rig.p.getParameterText (Filter1_Cutoff));
}

// Two knobs armed at the same time both take controller 20, and later both follow it to 1.0 once
// learn mode is off.
TEST (MidiLearn, OneControllerForTwoArmedKnobs)
{
    LearnRig rig;
    rig.p.getMidiLearn().setLearnMode (true);
    rig.p.applyParameterEdit (Dry_Wet, 0.1f);
    rig.p.applyParameterEdit (Crusher1_Mix, 0.2f);
    rig.controller (20, 0);

    rig.p.getMidiLearn().setLearnMode (false);
    rig.controller (20, 127);
    EXPECT_EQ (rig.p.getParameter (Dry_Wet), 1.0f);
    EXPECT_EQ (rig.p.getParameter (Crusher1_Mix), 1.0f);

    // Without learn mode nothing is armed and other parameters stay.
    rig.p.applyParameterEdit (Filter1_Morph, 0.5f);
    // Controller 21 is bound to nothing here, so Filter1_Morph keeps 0.5 and gains no binding.
    rig.controller (21, 90);
    EXPECT_FALSE (rig.armed (Filter1_Morph));
    EXPECT_EQ (rig.cc (Filter1_Morph), -1);
    EXPECT_EQ (rig.p.getParameter (Filter1_Morph), 0.5f);
}

// Both parameters share controller 30 first, so the test can show that unlearn removes only the
// edited parameter's binding.
TEST (MidiLearn, UnlearnAndBothModes)
{
    LearnRig rig;
    rig.p.getParameterRecord (Dry_Wet).setCcNumber (30);
    rig.p.getParameterRecord (Crusher1_Mix).setCcNumber (30);

    rig.p.getMidiLearn().setUnlearnMode (true);
    rig.p.applyParameterEdit (Dry_Wet, 0.4f);
    EXPECT_EQ (rig.cc (Dry_Wet), -1);
    EXPECT_EQ (rig.cc (Crusher1_Mix), 30);

    // Both modes: the edit arms and unbinds; the next controller binds anew.
    rig.p.getMidiLearn().setLearnMode (true);
    rig.p.applyParameterEdit (Crusher1_Mix, 0.4f);
    EXPECT_EQ (rig.cc (Crusher1_Mix), -1);
    EXPECT_TRUE (rig.armed (Crusher1_Mix));
    rig.controller (31, 10);
    EXPECT_EQ (rig.cc (Crusher1_Mix), 31);
}

// Value 127 must land on the last step of a stepped range, not one short. Src_Multiplier2 is the
// selector's top source, and "S&H" is the last wave.
TEST (MidiLearn, FullValueReachesTheTopOfSteppedRanges)
{
    LearnRig rig;
    rig.p.getParameterRecord (Dry_Wet_InputSrc).setCcNumber (5);
    rig.p.getParameterRecord (LFO1_Wave).setCcNumber (5);
    rig.controller (5, 127);
    EXPECT_EQ (rig.p.getParameterRecord (Dry_Wet_InputSrc).getWholeValue(), (int) Src_Multiplier2);
    EXPECT_EQ (rig.p.getParameterText (LFO1_Wave), "S&H");
}

// learnControllerFor keeps only the latest request. Binding clears it, and an invalid index
// cancels it.
TEST (MidiLearn, AParameterLearningAloneIsBoundByTheNextControllerWithoutLearnMode)
{
    LearnRig rig;

    // Armed earlier in learn mode, which is off now: it stays armed and unbound.
    rig.p.getMidiLearn().setLearnMode (true);
    rig.p.applyParameterEdit (Dry_Wet, 0.1f);
    rig.p.getMidiLearn().setLearnMode (false);

    // The last parameter asked for waits; the one before does not.
    rig.p.learnControllerFor (Filter1_Morph);
    rig.p.learnControllerFor (Filter1_Cutoff);
    EXPECT_EQ (rig.p.getParameterLearningAlone(), Filter1_Cutoff);

    rig.controller (74, 64);
    EXPECT_EQ (rig.cc (Filter1_Cutoff), 74);
    EXPECT_EQ (rig.p.getParameter (Filter1_Cutoff), 64.0f / 127.0f);
    EXPECT_EQ (rig.p.getParameterLearningAlone(), -1);
    EXPECT_EQ (rig.cc (Filter1_Morph), -1);
    EXPECT_EQ (rig.cc (Dry_Wet), -1);
    EXPECT_TRUE (rig.armed (Dry_Wet));

    // Bound once: the next controller moves nothing new.
    rig.controller (75, 1);
    // The single request was used up by controller 74, so controller 75 leaves the binding alone.
    EXPECT_EQ (rig.cc (Filter1_Cutoff), 74);

    // Forgetting removes that binding alone.
    rig.p.getParameterRecord (Crusher1_Mix).setCcNumber (74);
    // Crusher1_Mix shares controller 74 here, so the check shows that forgetting is per parameter,
    // not per controller.
    rig.p.forgetController (Filter1_Cutoff);
    EXPECT_EQ (rig.cc (Filter1_Cutoff), -1);
    EXPECT_EQ (rig.cc (Crusher1_Mix), 74);

    // -1 or an index outside the table lets none wait.
    for (int none : { -1, MorvantaAudioProcessor::numParameters })
    {
        // Filter1_Cutoff is requested first so the check shows that an invalid request cancels a
        // waiting one.
        rig.p.learnControllerFor (Filter1_Cutoff);
        rig.p.learnControllerFor (none);
        EXPECT_EQ (rig.p.getParameterLearningAlone(), -1);
        // Filter1_Cutoff was unbound by forgetController above, and controller 76 must not bind it
        // now.
        rig.controller (76, 1);
        EXPECT_EQ (rig.cc (Filter1_Cutoff), -1);
    }
}
