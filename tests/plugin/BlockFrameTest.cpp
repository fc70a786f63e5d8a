/*
 * Checks the work `processBlock` does around the audio. Requests (randomise, MIDI-map clear,
 * preset load) wait for a block, or are served by the editor once blocks have stopped. Program
 * changes and note-ons take effect at their place in the block. Tempo and Beat Lock follow the
 * play head, channels past the second are silenced, and modulations reach the editor only while
 * shown. `ProcessorRig` wraps a prepared processor and runs blocks of a constant level with
 * whatever MIDI was queued. `Lcg48` is checked against `juce::Random` so the randomise test can
 * replay its draws.
 */
#include "engine/Lcg48.h"
#include "engine/Randomiser.h"
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace ParamIndex;

namespace
{
// Returns whatever `position` holds; an empty `Optional` plays a host that gives no position.
struct FixedPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> position;
    juce::Optional<PositionInfo> getPosition() const override { return position; }
};

struct ProcessorRig
{
    MorvantaAudioProcessor p;
    // Starts with no samples; `run` sizes it for each block.
    juce::AudioBuffer<float> audio { 2, 0 };
    juce::MidiBuffer midi;

    ProcessorRig() { p.prepareToPlay (44100.0, 512); }

    // Both channels are filled with `level`. MIDI is cleared after the block, so queued events go
    // into exactly one block. `run (0)` processes an empty block.
    void run (int numSamples, float level = 0.25f)
    {
        audio.setSize (2, numSamples);

        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < numSamples; ++s)
                audio.setSample (c, s, level);

        p.processBlock (audio, midi);
        midi.clear();
    }
};
} // namespace

TEST (Lcg48, DrawsEqualTheFrameworkRandom)
{
    // Seeds include zero, a negative value and the smallest `int64`.
    for (juce::int64 seed : { (juce::int64) 0, (juce::int64) 1, (juce::int64) 42, (juce::int64) -7, (juce::int64) 0x7fffffffffffLL, std::numeric_limits<juce::int64>::min() })
    {
        juce::Random reference (seed);
        Lcg48 lcg (seed);

        // `ASSERT_EQ` on floats demands identical draws, 100000 per seed.
        for (int i = 0; i < 100000; ++i)
            ASSERT_EQ (lcg.nextFloat(), reference.nextFloat()) << "seed " << seed << ", draw " << i;
    }
}

TEST (BlockFrame, RandomiseTouchesOnlyTheModuleControls)
{
    ProcessorRig rig;
    // A known seed lets `Lcg48 draws (1234)` below replay the same sequence.
    rig.p.setRandomSeed (1234);
    std::vector<float> before;

    for (int i = 0; i < 132; ++i)
        before.push_back (rig.p.getParameter (i));

    rig.p.getPresets().requestRandomise();
    // An empty block is enough to serve the pending randomise.
    rig.run (0);
    EXPECT_FALSE (rig.p.getRequests().isRandomisePending());

    // Indices RANDOM may change; every other parameter must keep its value.
    const std::set<int> randomised = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 24, 25, 26, 29, 30, 31, 34, 35, 36, 39, 42, 45, 48, 51 };

    // The same draws, replayed: one per parameter, a second for a wave above 0.8.
    Lcg48 draws (1234);

    for (int i = 0; i < 132; ++i)
    {
        if (randomised.count (i) == 0)
        {
            EXPECT_EQ (rig.p.getParameter (i), before[(size_t) i]) << i;
            continue;
        }

        float x = draws.nextFloat();
        // Indices 20, 25, 30 and 35 are waves. Above 0.8 a second draw is taken, and if it exceeds
        // 0.5 the wave becomes 1.0: x = 0.9 with a second draw of 0.7 gives 1.0, with 0.3 it stays
        // 0.9. The `&&` takes the second draw only when x > 0.8, matching the processor's draw
        // order.
        const bool isWave = i == 20 || i == 25 || i == 30 || i == 35;

        if (isWave && x > 0.8f && draws.nextFloat() > 0.5f)
            x = 1.0f;

        EXPECT_EQ (rig.p.getParameter (i), x) << i;
    }
}

TEST (BlockFrame, RequestsWaitForTheNextBlock)
{
    ProcessorRig rig;
    // Sets up a bound controller, an armed learn and a pending clear.
    rig.p.getParameterRecord (7).setCcNumber (74);
    rig.p.getParameterRecord (9).setLearnArmed (true);
    rig.p.getEditorLink().requestMidiMapClear();

    // No block, no clear.
    EXPECT_EQ (rig.p.getParameterRecord (7).getCcNumber(), 74);

    rig.run (0); // an empty block still serves the requests
    EXPECT_FALSE (rig.p.getRequests().isMidiMapClearPending());

    for (int i = 0; i < 132; ++i)
        EXPECT_EQ (rig.p.getParameterRecord (i).getCcNumber(), -1);

    // Clearing removes every binding but leaves learn arming alone.
    EXPECT_TRUE (rig.p.getParameterRecord (9).isLearnArmed());
}

TEST (BlockFrame, TheEditorServesRequestsOnlyWhenNoBlockIsComing)
{
    using namespace std::chrono_literals;

    auto startBlock = [] (MorvantaAudioProcessor& p)
    {
        juce::AudioBuffer<float> audio (2, 0);
        juce::MidiBuffer midi;
        p.processBlock (audio, midi);
    };

    struct Case
    {
        const char* name;
        std::function<void (MorvantaAudioProcessor&)> history;
        bool servedByTheEditor;
    };

    // Whether the editor may serve depends on the processor's history: never prepared, released,
    // or idle longer than a block takes.
    const Case cases[] = {
        { "never prepared", [] (MorvantaAudioProcessor&) {}, true },
        { "prepared, blocks about to start", [] (MorvantaAudioProcessor& p)
          { p.prepareToPlay (44100.0, 512); },
          false },
        { "a block just started", [&] (MorvantaAudioProcessor& p)
          { p.prepareToPlay (44100.0, 512); startBlock (p); },
          false },
        { "released after its blocks", [&] (MorvantaAudioProcessor& p)
          { p.prepareToPlay (44100.0, 512); startBlock (p); p.releaseResources(); },
          true },
        { "no block for 300 ms", [&] (MorvantaAudioProcessor& p)
          { p.prepareToPlay (44100.0, 512); startBlock (p); std::this_thread::sleep_for (300ms); },
          true },
        // Blocks of 16384 samples at 44.1 kHz come 372 ms apart: that is no stop.
        { "long blocks, 300 ms after one", [&] (MorvantaAudioProcessor& p)
          { p.prepareToPlay (44100.0, 16384); startBlock (p); std::this_thread::sleep_for (300ms); },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A fresh processor per case, so no history carries over.
        MorvantaAudioProcessor p;
        c.history (p);

        p.getParameterRecord (7).setCcNumber (74);
        p.getEditorLink().requestMidiMapClear();
        // Serves only when `blocksHaveStopped` says so; otherwise the request stays pending.
        p.serveRequestsIfBlocksStopped();

        EXPECT_EQ (p.getRequests().blocksHaveStopped(), c.servedByTheEditor);
        EXPECT_EQ (p.getRequests().isMidiMapClearPending(), ! c.servedByTheEditor);
        EXPECT_EQ (p.getParameterRecord (7).getCcNumber(), c.servedByTheEditor ? -1 : 74);

        // Whatever the editor left is served by the next block.
        startBlock (p);
        EXPECT_FALSE (p.getRequests().isMidiMapClearPending());
        EXPECT_EQ (p.getParameterRecord (7).getCcNumber(), -1);
    }
}

TEST (BlockFrame, ProgramChangeIsLoadedAtTheNextBlock)
{
    ProcessorRig rig;

    // Program changes are taken on channel 1 and on channel 16 alike.
    for (int channel : { 1, 16 })
    {
        // The change arrives at sample 10. After this block the load is pending with index 3, and
        // the next block serves it.
        rig.midi.addEvent (juce::MidiMessage::programChange (channel, 3), 10);
        rig.run (64);
        EXPECT_TRUE (rig.p.getRequests().isPresetLoadPending());
        EXPECT_EQ (rig.p.getRequests().requestedPresetIndex(), 3);

        rig.run (64);
        EXPECT_FALSE (rig.p.getRequests().isPresetLoadPending());
    }

    // Events beyond the block are never handled.
    rig.midi.addEvent (juce::MidiMessage::programChange (1, 5), 64);
    // A 64-sample block covers positions 0 to 63, so an event at 64 lies outside it.
    rig.run (64);
    EXPECT_FALSE (rig.p.getRequests().isPresetLoadPending());
}

TEST (BlockFrame, NotesRestartTheirLfoAtTheirSamplePosition)
{
    ProcessorRig rig;
    // Running first gives LFO 1 a nonzero phase to compare against.
    rig.run (1000);
    const float lfo1Before = rig.p.getEngine().getLfo (0).getPhase();

    rig.midi.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 100);
    rig.midi.addEvent (juce::MidiMessage::noteOn (5, 60, (juce::uint8) 100), 100); // channel 5: no LFO
    rig.run (512);

    // LFO 2 restarted before sample 100 ran, so it stepped 412 times from 0.
    Lfo reference;
    // A fresh `Lfo` at the same frequency stepped 412 times (512 - 100) must match exactly.
    reference.setFrequency (rig.p.getEngine().getLfo (1).getFrequency());
    reference.updateIncrement();

    for (int i = 0; i < 412; ++i)
        reference.step();

    EXPECT_EQ (rig.p.getEngine().getLfo (1).getPhase(), reference.getPhase());
    // LFO index 1 holds the note that restarted it.
    EXPECT_EQ (rig.p.getEngine().getHeldNote (1), 60);
    // LFO 1 got no note, so its phase kept advancing.
    EXPECT_GT (rig.p.getEngine().getLfo (0).getPhase(), lfo1Before);
}

TEST (BlockFrame, TempoFromThePlayHead)
{
    ProcessorRig rig;
    FixedPlayHead head;
    // Before any play head the tempo is 120.
    EXPECT_EQ (rig.p.getHostTempo(), 120.0f);

    rig.p.setPlayHead (&head); // no position at all: the last tempo stays
    rig.run (8);
    EXPECT_EQ (rig.p.getHostTempo(), 120.0f);

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (93.5);
    head.position = info;
    rig.run (8);
    EXPECT_EQ (rig.p.getHostTempo(), 93.5f);

    head.position = juce::AudioPlayHead::PositionInfo {}; // a position without tempo
    rig.run (8);
    // A position without tempo gives 0.
    EXPECT_EQ (rig.p.getHostTempo(), 0.0f);
    rig.p.setPlayHead (nullptr);
}

TEST (BlockFrame, ChannelsBeyondTheSecondAreCleared)
{
    ProcessorRig rig;
    juce::AudioBuffer<float> audio (4, 32);

    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 32; ++s)
            audio.setSample (c, s, 0.5f);

    rig.p.processBlock (audio, rig.midi);

    // Channels 2 and 3 come out silent while channel 0 still carries signal.
    for (int c = 2; c < 4; ++c)
        EXPECT_EQ (audio.getMagnitude (c, 0, 32), 0.0f);

    EXPECT_GT (audio.getMagnitude (0, 0, 32), 0.0f);
}

TEST (BlockFrame, ModulationsArePublishedOnlyWhileShown)
{
    ProcessorRig rig;
    const auto cutoff = *ParameterTable::routingOf (Filter1_Cutoff);
    rig.p.setParameter (Filter1_Cutoff, 0.5f);
    // `Src_Input / 17` selects the input as the cutoff's modulation source.
    rig.p.setParameter (ParameterTable::modulationSourceIndex (cutoff), (float) Src_Input / 17.0f);
    rig.p.setParameter (ParameterTable::modulationDepthIndex (cutoff), 0.5f);

    // Off: nothing reaches the editor, however many blocks run.
    rig.run (64);
    // NaN means nothing has been published.
    EXPECT_TRUE (std::isnan (rig.p.getModulatedValue (Filter1_Cutoff)));
    EXPECT_TRUE (std::isnan (rig.p.getModulationLevel (cutoff)));

    // On: the end of the next block publishes; a split block publishes its last stretch.
    rig.p.getEditorLink().setModulationShown (true);
    EXPECT_TRUE (std::isnan (rig.p.getModulatedValue (Filter1_Cutoff))); // nothing published yet

    rig.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 40);
    // A negative input pulls the cutoff down. The note at sample 40 splits the block, and the
    // value from the last stretch is published.
    rig.run (64, -0.5f);
    const float shown = rig.p.getModulatedValue (Filter1_Cutoff);
    EXPECT_LT (shown, rig.p.getParameter (Filter1_Cutoff)); // the input pulls it down
    // The published level is the modulated value minus the set value, within 1e-6.
    EXPECT_NEAR (rig.p.getModulationLevel (cutoff), shown - rig.p.getParameter (Filter1_Cutoff), 1.0e-6f);

    rig.p.getEditorLink().setModulationShown (false);
    // Turning the option off makes reads give NaN again at once.
    EXPECT_TRUE (std::isnan (rig.p.getModulatedValue (Filter1_Cutoff)));
}

// With Beat Lock on, a block of a playing song starts the Buffers at the song position's
// place in their span; stopped, without a position or with the option off, they run on.
TEST (BlockFrame, BeatLockFollowsThePlayHeadOnlyWhileTheSongPlays)
{
    ProcessorRig rig;
    FixedPlayHead head;
    rig.p.setPlayHead (&head);
    rig.p.setParameter (Buffer1_Size, 0.25f); // 250 ms: an eighth note at 120 BPM
    const auto& buffer = rig.p.getEngine().getBuffer (0, 0);
    const auto span = [&buffer]
    { return (long long) buffer.getRepeatSpan(); };

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (120.0);
    info.setPpqPosition (10.3);
    info.setIsPlaying (true);
    head.position = info;

    // With the option off, the counter simply advanced 100 samples.
    rig.run (100); // the option off
    EXPECT_EQ (buffer.getCounter(), 100 % span());

    rig.p.getEditorLink().setBeatLocked (true);
    rig.run (100);
    // At 120 BPM and 44.1 kHz a quarter note is 22050 samples, so position 10.3 places the block
    // at 227115 samples. The block's 100 samples are added and the sum wrapped to the span.
    EXPECT_EQ (buffer.getCounter(), (std::llround (10.3 * 22050.0) + 100) % span());

    // Stopped with a position, then playing without one: both cases just advance the counter by
    // 100.
    for (const bool playing : { false, true })
    {
        info.setIsPlaying (playing);
        info.setPpqPosition (playing ? juce::Optional<double>() : juce::Optional<double> (3.0));
        head.position = info;
        const long long before = buffer.getCounter();
        rig.run (100);
        EXPECT_EQ (buffer.getCounter(), (before + 100) % span()) << playing;
    }

    rig.p.setPlayHead (nullptr);
}
