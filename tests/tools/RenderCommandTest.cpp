/*
 * Runs the command-line renderer on files in a temporary folder and compares its output with a
 * processor driven directly by the test. Before each test, SetUp writes in.wav, a stereo test
 * signal of 24000 samples at 48000 Hz, which is half a second. renderToFloat adds float output and
 * quiet options, runs the renderer and reads the result back. A patch reaches the renderer as
 * --set arguments through asSetArguments, and reaches a reference processor through applyPatch, so
 * the two can be compared sample by sample. Comparisons that need sound to differ first check
 * engineIsRunning.
 */
#include "ParameterValue.h"
#include "PresetDescription.h"
#include "ProcessorSetup.h"
#include "RenderPlot.h"
#include "RenderTestSupport.h"
#include "params/ParameterTable.h"
#include <fstream>

namespace
{
constexpr double testRate = 48000.0;
constexpr int testLength = 24000;

class RenderCommand : public ::testing::Test
{
protected:
    // SetUp runs before every test, so each one starts from the same in.wav.
    void SetUp() override { writeWav (folder.file ("in.wav"), makeTestSignal (testLength, testRate), testRate); }

    juce::AudioBuffer<float> renderToFloat (std::vector<std::string> arguments, const juce::String& output = "out.wav")
    {
        // Deleting first avoids the renderer's refusal to overwrite without --force, and means a
        // run that writes nothing cannot pass by reading a file left by an earlier call.
        folder.file (output).deleteFile();
        arguments.insert (arguments.end(), { "--float", "--quiet", "-o", output.toStdString() });
        const auto run = runRenderer (arguments);
        EXPECT_EQ (run.status, 0) << run.err;
        return readWav (folder.file (output));
    }

    void writePreset (const juce::File& file, const std::string& description)
    {
        PresetDescription preset;
        std::string error;
        // The preset goes through the text description, so the file holds exactly what
        // toPresetFile writes; binary mode keeps its CRLF line ends unchanged.
        ASSERT_TRUE (PresetDescription::parse (description, preset, error)) << error;
        std::ofstream (file.getFullPathName().toStdString(), std::ios::binary) << preset.toPresetFile();
    }

    // Members are built in the order they are declared and destroyed in reverse, so JUCE is set up
    // before the folder exists and is shut down after it goes.
    const juce::ScopedJuceInitialiser_GUI juce;
    RenderTestFolder folder;
};

// A busy patch: reversed stutter, a resonant filter swept by a synced LFO, a crusher.
const std::vector<std::pair<std::string, std::string>> busyPatch = {
    { "Buffer1_Ratio", "-1" },
    { "Filter1_Resonance", "70" },
    { "Filter1_CutoffModSrc", "LFO 1" },
    { "Filter1_CutoffModDepth", "80" },
    { "Crusher2_Bits", "5" },
    { "Crusher2_Mix", "100" },
    { "LFO1_Sync", "On" },
    { "LFO1_SyncedRate", "1/8" },
    { "Dry_Wet", "100" },
};

// Each pair becomes two arguments, "--set" and "NAME=VALUE", in the order of the patch.
std::vector<std::string> asSetArguments (const std::vector<std::pair<std::string, std::string>>& patch)
{
    std::vector<std::string> arguments;

    for (const auto& [name, value] : patch)
        arguments.insert (arguments.end(), { "--set", name + "=" + value });

    return arguments;
}

// resolve parses names and value texts in the same way as --set, so both paths give identical
// normalised values. A failing ASSERT returns from this helper only: later pairs are not applied,
// but the test is still marked failed.
void applyPatch (MorvantaAudioProcessor& processor, const std::vector<std::pair<std::string, std::string>>& patch)
{
    for (const auto& [name, value] : patch)
    {
        const auto resolved = ParameterValue::resolve (name, value);
        ASSERT_TRUE (resolved.ok()) << resolved.error;
        processor.setParameter (resolved.index, resolved.normalised);
    }
}
} // namespace

TEST_F (RenderCommand, WritesWhatTheProcessorGivesBlockByBlock)
{
    auto arguments = asSetArguments (busyPatch);
    // The input file and the block size go in front of the --set pairs.
    arguments.insert (arguments.begin(), { "in.wav", "--block-size", "100" });
    const auto rendered = renderToFloat (arguments);

    MorvantaAudioProcessor reference;
    applyPatch (reference, busyPatch);
    // processInBlocks feeds the reference the same input in blocks of 100, the size the renderer
    // was given.
    const auto expected = processInBlocks (reference, readWav (folder.file ("in.wav")), testRate, 100);

    EXPECT_TRUE (sameSamples (rendered, expected));
}

TEST_F (RenderCommand, BlockSizeDoesNotChangeTheOutput)
{
    auto arguments = asSetArguments (busyPatch);
    arguments.insert (arguments.begin(), "in.wav");
    const auto reference = renderToFloat (arguments);
    // With no --tail, the output is exactly as long as the input.
    ASSERT_EQ (reference.getNumSamples(), testLength);

    // 24000 samples leave a partial last block for 37 and for 4096; 65536 is longer than the whole
    // input, and 1 processes each sample alone.
    for (const char* blockSize : { "1", "37", "4096", "65536" })
    {
        auto withBlockSize = arguments;
        withBlockSize.insert (withBlockSize.end(), { "--block-size", blockSize });
        EXPECT_TRUE (sameSamples (renderToFloat (withBlockSize), reference)) << "block size " << blockSize;
    }
}

TEST_F (RenderCommand, PresetStateAndSetValuesSoundTheSame)
{
    std::string description = "name: Busy\n";

    for (const auto& [name, value] : busyPatch)
        description += name + " = " + value + "\n";

    writePreset (folder.file ("busy.mvp"), description);

    {
        MorvantaAudioProcessor saved;
        applyPatch (saved, busyPatch);
        juce::MemoryBlock state;
        saved.getStateInformation (state);
        folder.file ("busy.state").replaceWithData (state.getData(), state.getSize());
    }

    auto viaSet = asSetArguments (busyPatch);
    viaSet.insert (viaSet.begin(), "in.wav");
    const auto expected = renderToFloat (viaSet);

    // Only a running engine makes the patch change the sound; without that check, the comparisons
    // below would also pass for an unpatched render.
    if (engineIsRunning())
    {
        ASSERT_FALSE (sameSamples (renderToFloat ({ "in.wav" }), expected)) << "the patch must be audible for this test to mean anything";
    }

    // Loading the preset file or the saved state must give the same samples as the --set
    // arguments.
    EXPECT_TRUE (sameSamples (renderToFloat ({ "in.wav", "--preset", "busy.mvp" }), expected));
    EXPECT_TRUE (sameSamples (renderToFloat ({ "in.wav", "--state", "busy.state" }), expected));
}

TEST_F (RenderCommand, SyncedLfosFollowTheGivenTempo)
{
    // The input goes to Mixer1 source A, source B is None, and LFO 1 drives the mix at depth 100,
    // so the synced LFO's rate shows in the output.
    const std::vector<std::pair<std::string, std::string>> gate = {
        { "LFO1_Wave", "Sqr" }, { "LFO1_Sync", "On" }, { "LFO1_SyncedRate", "1/16" }, { "Mixer1_SourceA", "Input" }, { "Mixer1_SourceB", "None" }, { "Mixer1_MixModSrc", "LFO 1" }, { "Mixer1_MixModDepth", "100" }, { "Dry_Wet", "100" }
    };
    auto arguments = asSetArguments (gate);
    arguments.insert (arguments.begin(), "in.wav");
    const auto at120 = renderToFloat (arguments);

    arguments.insert (arguments.end(), { "--tempo", "90" });
    const auto at90 = renderToFloat (arguments);

    MorvantaAudioProcessor reference;
    applyPatch (reference, gate);
    // The reference receives tempo 90 through processInBlocks's last argument, in blocks of 512
    // and with no MIDI callback; a match shows that --tempo reaches the processor.
    EXPECT_TRUE (sameSamples (at90, processInBlocks (reference, readWav (folder.file ("in.wav")), testRate, 512, {}, 90.0)));

    if (engineIsRunning())
    {
        EXPECT_FALSE (sameSamples (at90, at120));
    }
}

TEST_F (RenderCommand, SameSeedRendersTheSameRandomness)
{
    // Seeding depends on ProcessorSetup::canSeed, so without it the test is skipped rather than
    // failed.
    if (! ProcessorSetup::canSeed())
        GTEST_SKIP() << "this processor build has no random seeding";

    // Sample-and-hold LFOs drive the filter and the stutter length.
    const std::vector<std::string> randomPatch = { "in.wav", "--set", "LFO1_Wave=S&H", "--set", "LFO1_Rate=20", "--set", "Filter1_Cutoff=2000", "--set", "Filter1_CutoffModSrc=LFO 1", "--set", "Filter1_CutoffModDepth=100", "--set", "Filter1_Resonance=60" };

    auto seeded = randomPatch;
    seeded.insert (seeded.end(), { "--seed", "42" });
    // Separate output names make each render write its own file; the same seed must give identical
    // samples.
    const auto first = renderToFloat (seeded, "a.wav");
    const auto second = renderToFloat (seeded, "b.wav");
    EXPECT_TRUE (sameSamples (first, second));

    // back() is the seed's value, so this renders with seed 43.
    seeded.back() = "43";
    EXPECT_FALSE (sameSamples (renderToFloat (seeded, "c.wav"), first));
}

TEST_F (RenderCommand, ProgramChangeLoadsThatListPositionFromTheNextBlock)
{
    folder.presetFolder().createDirectory();
    writePreset (folder.presetFolder().getChildFile ("Wet.mvp"), "name: Wet\nDry_Wet = 100\nBuffer1_Ratio = -1\nFilter1_Cutoff = 400\n");
    writePreset (folder.presetFolder().getChildFile ("Crushed.mvp"), "name: Crushed\nCrusher1_Bits = 3\nCrusher1_Mix = 100\nDry_Wet = 100\n");

    MorvantaAudioProcessor lister;
    // A fresh processor lists the preset library; the test needs exactly the two presets just
    // written, and names[1] is the one that program 1 selects.
    const auto names = lister.getPresets().getPresetNames();

    if (names.size() != 2 || ! engineIsRunning())
        GTEST_SKIP() << "needs the preset library and the engine";

    // Program 1 at sample 1000: the block of 256 holding it is unaffected, the next loads.
    constexpr int blockSize = 256, changeAt = 1000;
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0); // 120 BPM: 960 ticks a second
    // 1000 / 48000 × 960 gives 20 ticks; the message sets program 1 on channel 1.
    track.addEvent (juce::MidiMessage::programChange (1, 1), changeAt / testRate * 960.0);
    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (480);
    midiFile.addTrack (track);
    {
        juce::FileOutputStream stream (folder.file ("change.mid"));
        ASSERT_TRUE (midiFile.writeTo (stream));
    }

    const auto rendered = renderToFloat ({ "in.wav", "--midi", "change.mid", "--block-size", std::to_string (blockSize) });

    MorvantaAudioProcessor reference;
    const auto expected = processInBlocks (reference, readWav (folder.file ("in.wav")), testRate, blockSize, [&] (int start, int, juce::MidiBuffer&)
                                           {
        // With blocks of 256 starting at 0, 256, 512, 768 and 1024, only the block at 1024
        // satisfies 1024 > 1000 and 768 ≤ 1000. So the preset is loaded for that block, and the
        // block from 768 to 1023, which holds sample 1000, keeps the old settings.
        if (start > changeAt && start - blockSize <= changeAt)
            reference.getPresets().loadPresetFile (folder.presetFolder().getChildFile (names[1] + ".mvp")); });

    EXPECT_TRUE (sameSamples (rendered, expected));
}

TEST_F (RenderCommand, MonoInputFeedsBothChannelsAtItsOwnRate)
{
    const auto mono = makeTestSignal (5000, 22050.0, 1);
    // A mono file of 5000 samples at 22050 Hz, written with 16 bits.
    writeWav (folder.file ("mono.wav"), mono, 22050.0, 16);

    // --tail 0.5 adds half a second at the input's own rate: 0.5 × 22050 = 11025 samples, which
    // gives the length checked below.
    const auto run = runRenderer ({ "mono.wav", "-o", "out.wav", "--float", "--set", "Dry_Wet=0", "--tail", "0.5" });
    ASSERT_EQ (run.status, 0) << run.err;

    double rate = 0.0;
    const auto output = readWav (folder.file ("out.wav"), &rate);
    EXPECT_EQ (rate, 22050.0);
    ASSERT_EQ (output.getNumChannels(), 2);
    ASSERT_EQ (output.getNumSamples(), 5000 + 11025);

    // The input is read back from its 16-bit file, so the reference holds the same quantised
    // samples the renderer read.
    const auto input = readWav (folder.file ("mono.wav"));

    // Dry_Wet 0 and Global_Gain 0 dB pass the input unchanged.
    for (int i = 0; i < 5000; i += 97)
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR (output.getSample (c, i), input.getSample (0, i), 1.0e-6f) << "sample " << i << " channel " << c;
}

TEST_F (RenderCommand, DemoRendersAudibleAudioAndItsPlot)
{
    // With no input file the renderer makes its demo. The summary and the real-time line are still
    // printed under --quiet.
    const auto run = runRenderer ({ "-o", "demo.wav", "--plot", "demo.png", "--quiet" });
    ASSERT_EQ (run.status, 0) << run.err;
    EXPECT_NE (run.out.find ("demo.wav: 8.00 s at 44100 Hz"), std::string::npos) << run.out;
    EXPECT_NE (run.out.find ("real time"), std::string::npos);

    double rate = 0.0;
    const auto demo = readWav (folder.file ("demo.wav"), &rate);
    EXPECT_EQ (rate, 44100.0);
    EXPECT_EQ (demo.getNumSamples(), 8 * 44100);
    EXPECT_TRUE (isFinite (demo));
    EXPECT_FALSE (isSilent (demo));

    const auto image = juce::ImageFileFormat::loadFrom (folder.file ("demo.png"));
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), RenderPlot::width);
    EXPECT_EQ (image.getHeight(), RenderPlot::height);

    // Besides in.wav, the folder holds only the two files that were asked for.
    EXPECT_EQ (folder.listFileNames(), juce::StringArray ({ "demo.png", "demo.wav", "in.wav" }));
}

TEST_F (RenderCommand, ReplacesAnExistingOutputOnlyWithForce)
{
    folder.file ("out.wav").replaceWithText ("keep me");
    // Status 2 without --force, and the file's text is left exactly as it was.
    EXPECT_EQ (runRenderer ({ "in.wav", "out.wav" }).status, 2);
    EXPECT_EQ (folder.file ("out.wav").loadFileAsString(), "keep me");

    EXPECT_EQ (runRenderer ({ "in.wav", "out.wav", "--force" }).status, 0);
    // With --force the file is replaced by a full-length render.
    EXPECT_EQ (readWav (folder.file ("out.wav")).getNumSamples(), testLength);
}

TEST_F (RenderCommand, BadInputExitsWithTwoAndLeavesNoFile)
{
    // Each file looks like a valid input by its name or its first bytes but is not one;
    // surround.wav is a valid WAV with three channels, which the renderer refuses.
    folder.file ("notes.wav").replaceWithText ("this is not audio");
    folder.file ("notaudio.mvp").replaceWithText ("<MORVANTA_STATE/>");
    folder.file ("state.bin").replaceWithText ("VC2! garbage");
    folder.file ("song.mid").replaceWithText ("MThd but not really");
    writeWav (folder.file ("surround.wav"), makeTestSignal (100, testRate, 3), testRate);
    // This listing is taken after setup, so any file that a refused run leaves behind shows as a
    // difference.
    const auto before = folder.listFileNames();

    struct Case
    {
        std::vector<std::string> arguments;
        const char* expectedInMessage;
    };

    // Options are checked for missing values, ranges and number syntax. An output matching an
    // input is caught even through another spelling of the path ("./in.wav"), and --plot and
    // --midi paths are checked against the input and the output too.
    const Case cases[] = {
        { { "missing.wav", "out.wav" }, "does not exist" },
        { { "notes.wav", "out.wav" }, "cannot be read as WAV, AIFF or FLAC" },
        { { "surround.wav", "out.wav" }, "3 channels" },
        { { "in.wav", "out.wav", "--set", "NoSuchThing=1" }, "unknown parameter 'NoSuchThing'" },
        { { "in.wav", "out.wav", "--set", "Filter1_Cutoff=12000" }, "outside 20 to 11000 Hz" },
        { { "in.wav", "out.wav", "--set", "Filter1_Cutoff=1,5" }, "not a number" },
        { { "in.wav", "out.wav", "--set", "Mixer1_SourceA=LFO 7" }, "not one of its values" },
        { { "in.wav", "out.wav", "--set", "Dry_Wet" }, "expected NAME=VALUE" },
        { { "in.wav", "out.wav", "--block-size", "0" }, "--block-size: 0 is outside" },
        { { "in.wav", "out.wav", "--tempo", "fast" }, "--tempo: 'fast' is not a number" },
        { { "in.wav", "out.wav", "--tail", "-1" }, "--tail: -1 is outside" },
        { { "in.wav", "out.wav", "--seed", "12x" }, "not a whole number" },
        { { "in.wav", "out.wav", "--preset", "notaudio.mvp" }, "is not a Morvanta preset file" },
        { { "in.wav", "out.wav", "--preset", "gone.mvp" }, "does not exist" },
        { { "in.wav", "out.wav", "--state", "state.bin" }, "is not a saved Morvanta state" },
        { { "in.wav", "out.wav", "--midi", "song.mid" }, "cannot be read as a standard MIDI file" },
        { { "in.wav", "no/such/folder/out.wav" }, "the folder does not exist" },
        { { "in.wav", "in.wav", "--force" }, "is also an input" },
        { { "in.wav", "./in.wav", "--force" }, "is also an input" },
        { { "in.wav", "out.wav", "--plot", "in.wav", "--force" }, "is also an input" },
        { { "in.wav", "out.wav", "--plot", "out.wav", "--force" }, "is also an input" },
        { { "in.wav", "out.wav", "--midi", "out.wav" }, "is also an input" },
        { { "in.wav" }, "no output file given" },
        { { "in.wav", "out.wav", "--wet" }, "unknown option --wet" },
        { { "in.wav", "out.wav", "--tempo" }, "--tempo needs a value" },
        { { "in.wav", "out.wav", "--start-beat", "one" }, "--start-beat: 'one' is not a number" },
        { { "in.wav", "out.wav", "--start-beat" }, "--start-beat needs a value" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderer (c.arguments);
        std::string shown;

        for (const auto& argument : c.arguments)
            shown += argument + " ";

        EXPECT_EQ (run.status, 2) << shown;
        EXPECT_NE (run.err.find (c.expectedInMessage), std::string::npos) << shown << " gave: " << run.err;
        // Each refusal writes exactly one line to the error stream.
        EXPECT_EQ (std::count (run.err.begin(), run.err.end(), '\n'), 1) << shown;
        EXPECT_EQ (folder.listFileNames(), before) << shown;
    }
}

// --start-beat places the input in the song; with --beat-lock the same input at the same
// song position renders the same however early playback started (silence before it),
// and without the lock the start shows. The option off, the position changes nothing.
TEST_F (RenderCommand, BeatLockRendersTheSameSongPositionAlike)
{
    const auto tune = makeTestSignal (testLength, testRate);
    // At 120 beats per minute, 48000 × 60 / 120 gives 24000 samples a beat.
    const double samplesPerBeat = testRate * 60.0 / 120.0; // 24000
    const int lead[] = { 5000, 31234 }; // samples of silence before the tune
    // Buffer 1 feeds the wet input at full wet, with reversed repeats of 173 ms.
    const std::vector<std::string> stutter = { "--set", "Buffer1_Size=173", "--set", "Buffer1_Repeats=3", "--set", "Buffer1_Ratio=-1", "--set", "Dry_Wet_InputSrc=Buffer 1", "--set", "Dry_Wet=100" };
    std::vector<juce::AudioBuffer<float>> locked, unlocked;

    for (const int silence : lead)
    {
        juce::AudioBuffer<float> input (2, silence + testLength);
        input.clear();

        for (int c = 0; c < 2; ++c)
            input.copyFrom (c, silence, tune, c, 0, testLength);

        writeWav (folder.file ("placed.wav"), input, testRate);
        // The tune starts at song position 7.3 beats.
        const auto startBeat = std::to_string (7.3 - silence / samplesPerBeat);

        for (const bool lock : { true, false })
        {
            auto arguments = stutter;
            arguments.insert (arguments.begin(), { "placed.wav", "--start-beat", startBeat });

            if (lock)
                arguments.push_back ("--beat-lock");

            const auto out = renderToFloat (arguments);
            juce::AudioBuffer<float> fromTune (2, testLength);

            // Only the output from the tune's first sample onward is kept, so renders with
            // different leads can be compared.
            for (int c = 0; c < 2; ++c)
                fromTune.copyFrom (c, 0, out, c, silence, testLength);

            (lock ? locked : unlocked).push_back (fromTune);
        }
    }

    // The skip comes after rendering, so every render must still have succeeded without the
    // engine.
    if (! engineIsRunning())
        GTEST_SKIP() << "needs the engine";

    int differing = 0;

    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < testLength; ++s)
            differing += std::abs (locked[0].getSample (c, s) - locked[1].getSample (c, s)) > 1.0e-6f ? 1 : 0;

    EXPECT_EQ (differing, 0);
    // Without the lock, the different leads must show in the output.
    EXPECT_FALSE (sameSamples (unlocked[0], unlocked[1]));

    // Without the lock the song position does not matter.
    auto arguments = stutter;
    arguments.insert (arguments.begin(), "in.wav");
    const auto fromZero = renderToFloat (arguments);
    // A negative start beat is accepted and, without the lock, leaves the output unchanged.
    arguments.insert (arguments.end(), { "--start-beat", "-3.25" });
    EXPECT_TRUE (sameSamples (renderToFloat (arguments), fromZero));
}
