/*
 * Handles the renderer's audio reading and writing through JUCE and turns every failure into a
 * RenderError naming the file. RenderInput decodes a file chunk by chunk through an
 * AudioFormatReader, or copies from a StereoAudio held in memory. In both cases it fills with
 * silence past the end. WavOutput takes ownership of an output stream, writes chunks to it, and
 * must be finished to flush and complete the header.
 */
#include "AudioFileIO.h"
#include "RenderError.h"
#include <limits>

namespace
{
std::string quoted (const juce::String& name) { return "'" + name.toStdString() + "'"; }
} // namespace

void StereoAudio::copyIn (const juce::AudioBuffer<float>& chunk, juce::int64 start, int num)
{
    // samples must already be long enough for start + num; nothing here resizes it.
    for (int c = 0; c < 2; ++c)
        samples.copyFrom (c, (int) start, chunk, c, 0, num);
}

std::unique_ptr<RenderInput> RenderInput::openFile (const juce::File& file)
{
    const auto name = "input " + quoted (file.getFullPathName());

    if (! file.existsAsFile())
        throw RenderError (name + " does not exist or is not a file");

    juce::AudioFormatManager formats;
    // WAV is registered as the default format; all three formats can be read.
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        throw RenderError (name + " cannot be read as WAV, AIFF or FLAC");

    const auto channels = (int) reader->numChannels;

    if (channels > 2)
        throw RenderError (name + " has " + std::to_string (channels) + " channels; only mono and stereo are supported");

    // The negated range test also refuses a NaN sample rate.
    if (channels < 1 || ! (reader->sampleRate >= 1000.0 && reader->sampleRate <= 768000.0))
        throw RenderError (name + " has no usable channels or sample rate");

    // The limit is half the largest int, about 1.07 billion samples.
    if (reader->lengthInSamples < 0 || reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
        throw RenderError (name + " is too long");

    std::unique_ptr<RenderInput> input (new RenderInput());
    input->sampleRate = reader->sampleRate;
    input->length = reader->lengthInSamples;
    input->name = file.getFullPathName();
    input->reader = std::move (reader);
    return input;
}

std::unique_ptr<RenderInput> RenderInput::fromMemory (StereoAudio audio)
{
    std::unique_ptr<RenderInput> input (new RenderInput());
    input->sampleRate = audio.sampleRate;
    input->length = audio.getNumSamples();
    input->memory = std::move (audio);
    return input;
}

void RenderInput::read (juce::AudioBuffer<float>& dest, juce::int64 start, int num)
{
    // Clamped to what remains, so with length 1000, start 900 and num 256 only 100 samples are
    // read; a start at or past the end gives 0.
    const int available = (int) juce::jlimit<juce::int64> (0, num, length - start);

    if (reader != nullptr)
    {
        if (available > 0 && ! reader->read (&dest, 0, available, start, true, true))
            throw RenderError ("input " + quoted (name) + " could not be decoded");

        // The reader leaves the right channel to us for a mono file.
        if (reader->numChannels == 1 && available > 0)
            dest.copyFrom (1, 0, dest, 0, 0, available);
    }
    else
    {
        for (int c = 0; c < 2 && available > 0; ++c)
            dest.copyFrom (c, 0, memory.samples, c, (int) start, available);
    }

    // Whatever lies past the input's end is cleared, so reading beyond the length yields silence.
    for (int c = 0; c < 2 && available < num; ++c)
        dest.clear (c, available, num - available);
}

WavOutput::WavOutput (std::unique_ptr<juce::OutputStream> stream, double sampleRate, bool asFloat, const juce::String& nameForErrors)
    : name (nameForErrors)
{
    if (stream == nullptr)
        throw RenderError ("cannot write " + quoted (name));

    juce::WavAudioFormat wav;
    // 32-bit float or 24-bit integer, always two channels.
    writer.reset (wav.createWriterFor (stream.get(), sampleRate, 2, asFloat ? 32 : 24, {}, 0));

    if (writer == nullptr)
        throw RenderError ("cannot write a WAV file at " + std::to_string (sampleRate) + " Hz");

    // Released only once the writer exists, so on failure the unique_ptr still deletes the stream.
    stream.release(); // the writer owns the stream now
}

void WavOutput::write (const juce::AudioBuffer<float>& chunk, int num)
{
    if (! writer->writeFromAudioSampleBuffer (chunk, 0, num))
        throw RenderError ("writing " + quoted (name) + " failed (disk full?)");
}

void WavOutput::finish()
{
    if (! writer->flush())
        throw RenderError ("writing " + quoted (name) + " failed (disk full?)");

    // Destroying the writer is what completes the header and closes the stream; write must not be
    // called after finish.
    writer.reset();
}
