// Every way a preset is loaded (a list choice, a MIDI program change, a preset file, a
// host's preset) takes the one path of the request mailbox: while audio runs, the load
// and its name wait for the next block; with no block coming, a file or host preset is
// served at once.

#include "TemporaryHome.h"
#include "plugin/MorvantaAudioProcessor.h"
#include "presets/PresetChunk.h"
#include "presets/PresetFile.h"
#include <functional>
#include <gtest/gtest.h>

namespace
{
constexpr int filter1Cutoff = 7;

struct PresetLoadPathTest : ::testing::Test
{
    TemporaryHome home;

    /** A preset file in the folder, away from the defaults at Filter 1's cutoff. */
    juce::File writePreset (const juce::String& name, float cutoff)
    {
        MorvantaAudioProcessor writer;
        writer.setParameter (filter1Cutoff, cutoff);
        const auto file = home.presetFolder().getChildFile (name + ".mvp");
        EXPECT_TRUE (writer.getPresets().savePresetToFile (file));
        return file;
    }
};

struct Block
{
    MorvantaAudioProcessor& processor;

    void run (juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> audio (2, 64);
        audio.clear();
        processor.processBlock (audio, midi);
    }
};

juce::MemoryBlock hostPresetOf (const juce::File& file)
{
    ParameterState preset;
    EXPECT_TRUE (PresetFile::read (file, preset));
    juce::MemoryBlock payload;
    PresetChunk::write (preset, payload);
    return payload;
}
} // namespace

TEST_F (PresetLoadPathTest, WhileAudioRunsEveryLoadKindIsServedWithItsNameAtTheNextBlock)
{
    const auto file = writePreset ("Waiting", 0.125f);

    struct Case
    {
        const char* kind;
        std::function<void (MorvantaAudioProcessor&, Block&)> load;
    };

    const Case cases[] = {
        { "list choice", [] (MorvantaAudioProcessor& p, Block&)
          { p.getPresets().requestPresetLoad (p.getPresets().getPresetNames().indexOf ("Waiting")); } },
        { "program change", [] (MorvantaAudioProcessor& p, Block& block)
          {
              juce::MidiBuffer midi;
              midi.addEvent (juce::MidiMessage::programChange (1, p.getPresets().getPresetNames().indexOf ("Waiting")), 63);
              block.run (midi);
          } },
        { "preset file", [file] (MorvantaAudioProcessor& p, Block&)
          { EXPECT_NE (p.getPresets().loadPresetFile (file), 0u); } },
        { "host preset", [file] (MorvantaAudioProcessor& p, Block&)
          {
              const auto payload = hostPresetOf (file);
              p.setStateInformation (payload.getData(), (int) payload.getSize());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        MorvantaAudioProcessor p;
        Block block { p };
        p.prepareToPlay (44100.0, 64);
        block.run();
        const float before = p.getParameter (filter1Cutoff);
        ASSERT_NE (before, 0.125f);

        c.load (p, block);
        EXPECT_TRUE (p.getRequests().isPresetLoadPending());
        EXPECT_EQ (p.getParameter (filter1Cutoff), before) << "nothing changes before the block";
        EXPECT_EQ (p.getPresets().getCurrentPresetName(), "Init") << "the name comes with the load";

        block.run();
        EXPECT_FALSE (p.getRequests().isPresetLoadPending());
        EXPECT_EQ (p.getParameter (filter1Cutoff), 0.125f);
        EXPECT_EQ (p.getPresets().getCurrentPresetName(), "Waiting");
    }
}

TEST_F (PresetLoadPathTest, WithNoBlockComingAFileOrHostPresetIsServedAtOnce)
{
    const auto file = writePreset ("At Once", 0.25f);

    for (const bool fromTheHost : { false, true })
    {
        SCOPED_TRACE (fromTheHost ? "host preset" : "preset file");
        MorvantaAudioProcessor p; // never prepared: no block is coming

        if (fromTheHost)
        {
            const auto payload = hostPresetOf (file);
            p.setStateInformation (payload.getData(), (int) payload.getSize());
        }
        else
        {
            EXPECT_NE (p.getPresets().loadPresetFile (file), 0u);
        }

        EXPECT_FALSE (p.getRequests().isPresetLoadPending());
        EXPECT_EQ (p.getParameter (filter1Cutoff), 0.25f);
        EXPECT_EQ (p.getPresets().getCurrentPresetName(), "At Once");
    }
}

TEST_F (PresetLoadPathTest, AFileThatCannotBeReadPostsNothing)
{
    MorvantaAudioProcessor p;
    p.prepareToPlay (44100.0, 64);
    const auto notAPreset = home.getFolder().getChildFile ("notes.mvp");
    ASSERT_TRUE (notAPreset.replaceWithText ("<NOTES/>"));

    for (const auto& file : { notAPreset, home.getFolder().getChildFile ("missing.mvp") })
    {
        SCOPED_TRACE (file.getFileName());
        EXPECT_EQ (p.getPresets().loadPresetFile (file), 0u);
        EXPECT_FALSE (p.getRequests().isPresetLoadPending());
    }
}

TEST_F (PresetLoadPathTest, TheStateAHostReadsBackHoldsTheLoadItJustAskedFor)
{
    // An LV2 host saves the state and restores it into a new instance around every
    // prepareToPlay, before any block has served a preset it has just set.
    const auto file = writePreset ("Read Back", 0.375f);
    MorvantaAudioProcessor p;
    Block block { p };
    p.prepareToPlay (44100.0, 64);
    block.run();

    const auto hostPreset = hostPresetOf (file);
    p.setStateInformation (hostPreset.getData(), (int) hostPreset.getSize());
    ASSERT_TRUE (p.getRequests().isPresetLoadPending());

    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    MorvantaAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (restored.getParameter (filter1Cutoff), 0.375f);
    EXPECT_EQ (restored.getPresets().getCurrentPresetName(), "Read Back");
}
