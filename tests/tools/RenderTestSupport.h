#pragma once

#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

/** A scratch folder for one test, also used as HOME so nothing touches the real user
    folders; deleted afterwards. */
class RenderTestFolder
{
public:
    RenderTestFolder();
    ~RenderTestFolder();

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::StringArray listFileNames() const;
    juce::File presetFolder() const { return folder.getChildFile ("Documents/Ostrel_Vane/Presets/Morvanta"); }

private:
    juce::File folder;
    juce::String previousHome;
};

/** Runs the renderer in-process with these arguments (relative names resolve against the
    current folder). */
struct RenderRun
{
    int status = -1;
    std::string out, err;
};
RenderRun runRenderer (const std::vector<std::string>& arguments);

/** Stereo test material: a sine on the left, seeded noise on the right. */
juce::AudioBuffer<float> makeTestSignal (int numSamples, double sampleRate, int numChannels = 2);

void writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits = 32);
juce::AudioBuffer<float> readWav (const juce::File& file, double* sampleRate = nullptr);

/** Drives a processor the way a host does: prepared at the rate, one block at a time, a
    play head at the tempo, the given MIDI per block (positions relative to the block). */
juce::AudioBuffer<float> processInBlocks (MorvantaAudioProcessor& processor, const juce::AudioBuffer<float>& input, double sampleRate, int blockSize, const std::function<void (int blockStart, int num, juce::MidiBuffer&)>& midiForBlock = {}, double tempo = 120.0);

bool isSilent (const juce::AudioBuffer<float>& audio);
bool isFinite (const juce::AudioBuffer<float>& audio);
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
/** True when the engine is running (the default patch changes a signal). */
bool engineIsRunning();
