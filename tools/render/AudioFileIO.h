#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Stereo audio at one sample rate, held in memory. */
struct StereoAudio
{
    juce::AudioBuffer<float> samples { 2, 0 };
    double sampleRate = 44100.0;

    int getNumSamples() const { return samples.getNumSamples(); }
    double getSeconds() const { return getNumSamples() / sampleRate; }

    /** Copies the first num samples of both channels of chunk to position start. */
    void copyIn (const juce::AudioBuffer<float>& chunk, juce::int64 start, int num);
};

/** The renderer's input, read a chunk at a time: a WAV, AIFF or FLAC file, or audio
    already in memory (the demo). */
class RenderInput
{
public:
    /** Throws RenderError when the file is missing, unreadable, not one of the formats,
        or has more than two channels. */
    static std::unique_ptr<RenderInput> openFile (const juce::File& file);
    static std::unique_ptr<RenderInput> fromMemory (StereoAudio audio);

    double getSampleRate() const { return sampleRate; }
    juce::int64 getLength() const { return length; }

    /** Fills dest's two channels from index 0 with samples [start, start + num); a mono
        file feeds both channels. Throws RenderError when the file cannot be decoded. */
    void read (juce::AudioBuffer<float>& dest, juce::int64 start, int num);

private:
    RenderInput() = default;

    std::unique_ptr<juce::AudioFormatReader> reader;
    StereoAudio memory;
    double sampleRate = 44100.0;
    juce::int64 length = 0;
    juce::String name;
};

/** Writes the renderer's output as WAV, 24-bit or 32-bit float, a chunk at a time. */
class WavOutput
{
public:
    /** Throws RenderError when the stream is missing or the format cannot be made. */
    WavOutput (std::unique_ptr<juce::OutputStream> stream, double sampleRate, bool asFloat, const juce::String& nameForErrors);

    void write (const juce::AudioBuffer<float>& chunk, int num);
    /** Completes the header; throws RenderError when anything failed to reach the file. */
    void finish();

private:
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::String name;
};
