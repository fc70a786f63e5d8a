/*
 * Provides shared helpers for the renderer tests. A scratch folder serves as both HOME and the
 * current folder. The renderer can be run in-process with its streams captured, WAV files can be
 * written and read, and a repeatable test signal is available. A host-like loop feeds the
 * processor block by block under a fixed-tempo play head. The results can be judged as silent,
 * finite or bit-identical, and engineIsRunning combines these to tell whether the default patch
 * changes a signal.
 */
#include "RenderTestSupport.h"
#include "RenderCommand.h"
#include <cstdlib>
#include <sstream>

// createTempFile names a path that does not exist yet, and the body turns it into a directory. The
// old HOME is saved first so the destructor can restore it.
RenderTestFolder::RenderTestFolder()
    : folder (juce::File::createTempFile ("morvanta-render-test")),
      previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
{
    folder.createDirectory();
    // Relative output names given to runRenderer resolve in this folder, because it is also made
    // the working directory.
    setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    folder.setAsCurrentWorkingDirectory();
}

RenderTestFolder::~RenderTestFolder()
{
    setenv ("HOME", previousHome.toRawUTF8(), 1);
    // Leaves the folder before deleting it, so the process is never left inside a directory that
    // no longer exists.
    juce::File ("/").setAsCurrentWorkingDirectory();
    folder.deleteRecursively();
}

juce::StringArray RenderTestFolder::listFileNames() const
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        names.add (entry.getFile().getFileName());

    // A case-sensitive sort gives a fixed order, so lists of names can be compared directly.
    names.sort (false);
    return names;
}

RenderRun runRenderer (const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    RenderRun run;
    run.status = runRenderCommand (arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

juce::AudioBuffer<float> makeTestSignal (int numSamples, double sampleRate, int numChannels)
{
    juce::AudioBuffer<float> audio (numChannels, numSamples);
    // The fixed seed gives identical noise on every call, which bit-exact comparisons through
    // sameSamples rely on. Channel 0 is a 220 Hz sine at 0.5. Each further channel is noise in
    // [-0.3, 0.3), since nextFloat is in [0, 1), times 0.6, minus 0.3.
    juce::Random random (1234);

    for (int i = 0; i < numSamples; ++i)
    {
        audio.setSample (0, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / sampleRate));

        for (int c = 1; c < numChannels; ++c)
            audio.setSample (c, i, random.nextFloat() * 0.6f - 0.3f);
    }

    return audio;
}

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits)
{
    // FileOutputStream appends to an existing file, so the old file is removed first.
    file.deleteFile();
    juce::WavAudioFormat wav;
    // The writer owns the stream and finishes the file when it is destroyed at the end of the
    // function. ASSERT_NE returns early if the writer could not be created.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, (unsigned int) audio.getNumChannels(), bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));

    // An unreadable file gives an empty buffer and leaves *sampleRate unchanged.
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);

    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;

    return audio;
}

namespace
{
// Reports playback as running at a fixed tempo. processInBlocks moves the position to each block's
// start sample.
struct FixedTempoPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (tempo);
        info.setTimeInSamples (position);
        info.setIsPlaying (true);
        return info;
    }

    juce::int64 position = 0;
    double tempo = 120.0;
};
} // namespace

juce::AudioBuffer<float> processInBlocks (MorvantaAudioProcessor& processor, const juce::AudioBuffer<float>& input, double sampleRate, int blockSize, const std::function<void (int, int, juce::MidiBuffer&)>& midiForBlock, double tempo)
{
    FixedTempoPlayHead playHead;
    playHead.tempo = tempo;
    // The play head lives on this stack frame, so it is detached again before returning.
    processor.setPlayHead (&playHead);
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> output (2, input.getNumSamples());
    juce::MidiBuffer midi;

    // For example, 1000 samples in blocks of 512 gives a block at 0 of 512 samples and a block at
    // 512 of 488.
    for (int start = 0; start < input.getNumSamples(); start += blockSize)
    {
        const int num = std::min (blockSize, input.getNumSamples() - start);
        juce::AudioBuffer<float> block (2, num);

        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, input, std::min (c, input.getNumChannels() - 1), start, num);

        // Cleared each block so that events from one block never reach the next.
        midi.clear();

        if (midiForBlock)
            midiForBlock (start, num, midi);

        playHead.position = start;
        processor.processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, num);
    }

    processor.setPlayHead (nullptr);
    return output;
}

bool isSilent (const juce::AudioBuffer<float>& audio)
{
    // An empty buffer counts as silent. Otherwise the peak must stay below 1e-4.
    return audio.getNumSamples() == 0 || audio.getMagnitude (0, audio.getNumSamples()) < 1.0e-4f;
}

bool isFinite (const juce::AudioBuffer<float>& audio)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (c, i)))
                return false;

    return true;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

bool engineIsRunning()
{
    MorvantaAudioProcessor processor;
    const auto input = makeTestSignal (4096, 44100.0);
    // Sends 4096 samples at 44.1 kHz in 512-sample blocks through a fresh processor. Any
    // difference from the input counts as running.
    return ! sameSamples (processInBlocks (processor, input, 44100.0, 512), input);
}
