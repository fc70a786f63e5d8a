#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Stereo audio at one sample rate, as the renderer reads and writes it. */
struct StereoAudio
{
    juce::AudioBuffer<float> samples { 2, 0 };
    double sampleRate = 44100.0;

    int getNumSamples() const { return samples.getNumSamples(); }
    double getSeconds() const { return getNumSamples() / sampleRate; }
};

/** Reading WAV, AIFF and FLAC input and writing WAV output. */
namespace AudioFileIO
{
/** Reads the whole file; a mono file feeds both channels. Throws RenderError when the
    file is missing, unreadable, not one of the formats, or has more than two channels. */
StereoAudio read (const juce::File& file);

/** Encodes the audio as a WAV stream: 24-bit integer, or 32-bit float when asked.
    Throws RenderError when the stream cannot be written. */
void writeWav (const StereoAudio& audio, bool asFloat, std::unique_ptr<juce::OutputStream> stream, const juce::String& nameForErrors);
} // namespace AudioFileIO
