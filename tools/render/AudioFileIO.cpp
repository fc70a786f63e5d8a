#include "AudioFileIO.h"
#include "RenderError.h"
#include <limits>

namespace
{
std::string quoted (const juce::File& file) { return "'" + file.getFullPathName().toStdString() + "'"; }
} // namespace

StereoAudio AudioFileIO::read (const juce::File& file)
{
    if (! file.existsAsFile())
        throw RenderError ("input " + quoted (file) + " does not exist or is not a file");

    juce::AudioFormatManager formats;
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        throw RenderError ("input " + quoted (file) + " cannot be read as WAV, AIFF or FLAC");

    const auto channels = (int) reader->numChannels;

    if (channels > 2)
        throw RenderError ("input " + quoted (file) + " has " + std::to_string (channels) + " channels; only mono and stereo are supported");

    if (channels < 1 || ! (reader->sampleRate >= 1000.0 && reader->sampleRate <= 768000.0))
        throw RenderError ("input " + quoted (file) + " has no usable channels or sample rate");

    if (reader->lengthInSamples < 0 || reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
        throw RenderError ("input " + quoted (file) + " is too long");

    StereoAudio audio;
    audio.sampleRate = reader->sampleRate;
    const auto length = (int) reader->lengthInSamples;
    audio.samples.setSize (2, length);

    if (! reader->read (&audio.samples, 0, length, 0, true, true))
        throw RenderError ("input " + quoted (file) + " could not be decoded");

    // The reader fills the right channel from the left one for a mono file.
    if (channels == 1)
        audio.samples.copyFrom (1, 0, audio.samples, 0, 0, length);

    return audio;
}

void AudioFileIO::writeWav (const StereoAudio& audio, bool asFloat, std::unique_ptr<juce::OutputStream> stream, const juce::String& nameForErrors)
{
    if (stream == nullptr)
        throw RenderError ("cannot write '" + nameForErrors.toStdString() + "'");

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), audio.sampleRate, 2, asFloat ? 32 : 24, {}, 0));

    if (writer == nullptr)
        throw RenderError ("cannot write a WAV file at " + std::to_string (audio.sampleRate) + " Hz");

    stream.release(); // the writer owns the stream now

    if (! writer->writeFromAudioSampleBuffer (audio.samples, 0, audio.getNumSamples()) || ! writer->flush())
        throw RenderError ("writing '" + nameForErrors.toStdString() + "' failed (disk full?)");
}
