// Counts the allocations of the thread that processes, to show that it makes none.
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include "presets/PresetChunk.h"
#include "presets/PresetFile.h"
#include "support/AllocationCounter.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace ParamIndex;

namespace
{
/** A song playing at 120 BPM from where it is told. */
struct PlayingHead : juce::AudioPlayHead
{
    // Song position in quarter notes; the test moves it after each block.
    double quarterNotes = 0.0;

    // Each call reports a playing song at 120 BPM, positioned at `quarterNotes`.
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (quarterNotes);
        info.setIsPlaying (true);
        return info;
    }
};
} // namespace

TEST (AudioThread, ProcessBlockAllocatesNothing)
{
    const auto atStart = AllocationCounter::count();
    MorvantaAudioProcessor p;
    // Constructing the processor allocates on this thread, so a rise here shows the counter sees
    // it. Without this check, the zero differences below would prove nothing.
    ASSERT_GT (AllocationCounter::count(), atStart); // the counter sees this thread's allocations

    // Every module fed, every Mixer and Multiplier in use, all modulations active.
    auto source = [&p] (int index, int s)
    { p.setParameter (index, (float) s / 17.0f); };

    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        // `source` stores a source index as `index / 17`. `Src_Lfo1 + k % 4` cycles through four
        // consecutive source values as `k` grows.
        source (ParameterTable::modulationSourceIndex (ModRouting (k)), Src_Lfo1 + k % 4);
        p.setParameter (ParameterTable::modulationDepthIndex (ModRouting (k)), 0.5f);
    }

    for (int m = 0; m < 4; ++m)
    {
        // Mixer `m`'s A input takes the `m`-th source from `Src_Buffer1`, and its B input
        // alternates between two sources from `Src_Crusher1`.
        source (mixerSourceA (m), Src_Buffer1 + m);
        source (mixerSourceB (m), Src_Crusher1 + m % 2);
    }

    source (Multiplier1_SourceA, Src_Mixer2);
    source (Multiplier1_SourceB, Src_Lfo1);
    source (Multiplier2_SourceA, Src_Mixer3);
    source (Multiplier2_SourceB, Src_Input);
    p.setParameter (LFO1_Wave, 1.0f);
    p.setParameter (lfoSync (2), 1.0f);
    p.setParameter (Crusher1_Bits, 0.3f);

    // Prepared for 4096-sample blocks, the largest size used: the fixed sizes and the random ones
    // from `mixed` all stay at or below it.
    p.prepareToPlay (44100.0, 4096);
    juce::AudioBuffer<float> audio (2, 4096);
    juce::MidiBuffer midi;
    midi.ensureSize (64);
    // A fixed seed makes the random block sizes repeat on every run.
    std::mt19937 gen (3);
    std::uniform_int_distribution<int> mixed (1, 4096);
    PlayingHead head;
    p.setPlayHead (&head);

    // Half the block sizes with the modulations published for the editor, half locked to
    // a song that jumps now and then.
    for (int size : { 1, 7, 64, 512, 4096, -1 })
    {
        // Size -1 stands for random sizes. Modulation publishing is on for 64, 4096 and random
        // sizes, and Beat Lock for 7, 512 and random sizes. So random sizes get both options and
        // size 1 gets neither.
        p.getEditorLink().setModulationShown (size == 64 || size == 4096 || size < 0);
        p.getEditorLink().setBeatLocked (size == 7 || size == 512 || size < 0);

        for (int block = 0; block < 20; ++block)
        {
            const int n = size > 0 ? size : mixed (gen);
            // The last argument asks the buffer to keep its 4096-sample storage when shrinking or
            // growing within it.
            audio.setSize (2, n, false, false, true);

            for (int s = 0; s < n; ++s)
                audio.setSample (0, s, std::sin ((float) s * 0.01f));

            midi.clear();
            // The note alternates between 60 and 61 from block to block.
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 2, (juce::uint8) 100), 0);

            // Only `processBlock` runs between the two counts, so any allocation it makes shows in
            // the difference.
            const auto before = AllocationCounter::count();
            p.processBlock (audio, midi);
            EXPECT_EQ (AllocationCounter::count() - before, 0u) << "block size " << n;
            // At 120 BPM and 44.1 kHz a quarter note lasts 22050 samples, so the position normally
            // advances by `n / 22050`. Every seventh block it jumps instead: block 6 moves to 21.0
            // and block 13 to 45.5.
            head.quarterNotes = block % 7 == 6 ? 3.5 * block : head.quarterNotes + n / 22050.0;
        }
    }

    // Options and play head are reset before `head` goes out of scope.
    p.getEditorLink().setModulationShown (false);
    p.setPlayHead (nullptr);
}

TEST (AudioThread, PresetLoadsAllocateNothingAndTakeTheValuesOfTheLastScan)
{
    MorvantaAudioProcessor p;
    p.prepareToPlay (44100.0, 512);
    const auto folder = p.getPresets().getPresetFolder();

    // Two presets, each saved from its own settings; saving rescans the folder.
    auto valuesOf = [&p]
    {
        std::vector<float> values;
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            values.push_back (p.getParameter (i));
        return values;
    };

    std::map<juce::String, std::vector<float>> saved;

    // Parameter `i` gets `((i * step) % 101) / 100`. For example, `i` = 40 gives 0.19 for Alpha
    // (120 % 101 = 19) and 0.78 for Beta (280 % 101 = 78), so the two presets differ.
    for (auto [name, step] : { std::pair<const char*, int> { "Alpha", 3 }, { "Beta", 7 } })
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            p.setParameter (i, (float) ((i * step) % 101) / 100.0f);

        ASSERT_TRUE (p.getPresets().savePresetToFile (folder.getChildFile (name)));
        saved[name] = valuesOf();
    }

    // Changed on disk after the scan: a load still takes the values the scan read.
    const auto names = p.getPresets().getPresetNames();
    // The test needs the folder to hold only these two presets.
    ASSERT_EQ (names.size(), 2);
    for (const auto& name : names)
        ASSERT_TRUE (folder.getChildFile (name + ".mvp").replaceWithText ("<MORVANTA_PRESET PresetName=\"Changed\"/>"));

    struct Case
    {
        const char* what;
        int index; // list position the load names
        std::function<void (juce::MidiBuffer&)> request;
    };

    // With two presets, program 100 on channel 5 still loads position 1, the last.
    const Case cases[] = {
        { "program change", 0, [] (juce::MidiBuffer& midi)
          { midi.addEvent (juce::MidiMessage::programChange (1, 0), 3); } },
        { "program change past the end loads the last", 1, [] (juce::MidiBuffer& midi)
          { midi.addEvent (juce::MidiMessage::programChange (5, 100), 0); } },
        { "preset bar", 1, [&p] (juce::MidiBuffer&)
          { p.getPresets().requestPresetLoad (1); } },
        { "preset bar, first entry", 0, [&p] (juce::MidiBuffer&)
          { p.getPresets().requestPresetLoad (0); } },
    };

    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    midi.ensureSize (64);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A name and values that no preset has, so a load that did nothing fails both checks
        // below.
        p.getPresets().setCurrentPresetName ("Before");
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            p.setParameter (i, 0.5f);

        midi.clear();
        c.request (midi);

        // A program change is served at the next block's start, a bar request at this one's.
        for (int block = 0; block < 2; ++block)
        {
            audio.clear();
            const auto before = AllocationCounter::count();
            p.processBlock (audio, midi);
            EXPECT_EQ (AllocationCounter::count() - before, 0u) << "block " << block;
            // Clearing keeps the program change from being sent again in the second block.
            midi.clear();
        }

        EXPECT_EQ (p.getPresets().getCurrentPresetName(), names[c.index]);
        EXPECT_EQ (valuesOf(), saved[names[c.index]]);
    }
}

TEST (AudioThread, PresetsReadBeforehandLoadWithoutAllocating)
{
    MorvantaAudioProcessor p;
    p.prepareToPlay (44100.0, 512);

    // A name longer than any string keeps without allocating.
    const juce::String name ("A preset read on the message thread, long of name");

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        p.setParameter (i, (float) ((i * 5) % 101) / 100.0f);

    const auto file = p.getPresets().getPresetFolder().getChildFile (name + ".mvp");
    ASSERT_TRUE (p.getPresets().savePresetToFile (file));
    ParameterState preset;
    // The preset is read here, off the audio thread. `PresetChunk::write` turns it into the host
    // state format that `setStateInformation` takes.
    ASSERT_TRUE (PresetFile::read (file, preset));
    juce::MemoryBlock hostPreset;
    PresetChunk::write (preset, hostPreset);

    // The preset-file load must return a nonzero value.
    const std::pair<const char*, std::function<void()>> loads[] = {
        { "preset file", [&]
          { ASSERT_NE (p.getPresets().loadPresetFile (file), 0u); } },
        { "host preset", [&]
          { p.setStateInformation (hostPreset.getData(), (int) hostPreset.getSize()); } },
    };

    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;

    for (const auto& [what, load] : loads)
    {
        SCOPED_TRACE (what);
        p.getPresets().setCurrentPresetName ("Before");
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            p.setParameter (i, 0.5f);

        audio.clear();
        p.processBlock (audio, midi); // blocks are running
        load();
        // Because a block has already run, the load is only left pending here. The next block
        // applies it.
        ASSERT_TRUE (p.getRequests().isPresetLoadPending());

        const auto before = AllocationCounter::count();
        p.processBlock (audio, midi);
        EXPECT_EQ (AllocationCounter::count() - before, 0u);
        EXPECT_EQ (p.getPresets().getCurrentPresetName(), name);
        // Parameter 7 is a sample of the full set of values.
        EXPECT_EQ (p.getParameter (7), preset.values[7]);
    }
}

// A bound controller's move shows in the read-out: the audio thread stores the value only,
// and the text is made where the read-out is read.
TEST (AudioThread, AControllerMoveAllocatesNothingAndTheReadoutShowsIt)
{
    MorvantaAudioProcessor p;
    // Controller 21 now moves `Mixer1_SourceA`.
    p.getParameterRecord (Mixer1_SourceA).setCcNumber (21);
    p.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    midi.ensureSize (64);

    // Each value is sent on channel 1 in its own block; 90 is the last to arrive.
    for (int value : { 0, 64, 127, 90 })
    {
        audio.clear();
        midi.clear();
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, value), 0);

        const auto before = AllocationCounter::count();
        p.processBlock (audio, midi);
        EXPECT_EQ (AllocationCounter::count() - before, 0u) << "controller value " << value;
    }

    // The read-out shows the parameter's name and the text of its current value, made at this
    // read.
    const auto readout = p.getReadout();
    EXPECT_EQ (readout.name, juce::String (ParameterTable::spec (Mixer1_SourceA).name));
    EXPECT_EQ (readout.valueText, p.getParameterText (Mixer1_SourceA));
    EXPECT_FALSE (readout.valueText.isEmpty());
}
