#include "OfflineRenderer.h"
#include "RenderPlayHead.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <cmath>

OfflineRenderer::OfflineRenderer (MorvantaAudioProcessor& p, Settings s) : processor (p), settings (s) {}

StereoAudio OfflineRenderer::render (const StereoAudio& input, const Progress& progress)
{
    const double sampleRate = input.sampleRate;
    const int inputLength = input.getNumSamples();
    const int total = inputLength + (int) std::llround (settings.tailSeconds * sampleRate);

    // The output starts as a copy of the input plus silence and is processed in place.
    StereoAudio output;
    output.sampleRate = sampleRate;
    output.samples.setSize (2, total);
    output.samples.clear();

    for (int c = 0; c < 2; ++c)
        output.samples.copyFrom (c, 0, input.samples, c, 0, inputLength);

    RenderPlayHead playHead (settings.tempo, sampleRate);
    processor.setPlayHead (&playHead);
    processor.setPlayConfigDetails (2, 2, sampleRate, settings.blockSize);
    processor.prepareToPlay (sampleRate, settings.blockSize);

    juce::MidiBuffer midi;
    float* const* channels = output.samples.getArrayOfWritePointers();
    processingSeconds = 0.0;

    for (int start = 0; start < total; start += settings.blockSize)
    {
        const int num = std::min (settings.blockSize, total - start);
        float* blockChannels[2] = { channels[0] + start, channels[1] + start };
        juce::AudioBuffer<float> block (blockChannels, 2, num);

        if (settings.midi != nullptr)
            settings.midi->fillBlock (midi, start, num);

        playHead.setPosition (start);

        const auto before = juce::Time::getHighResolutionTicks();
        processor.processBlock (block, midi);
        processingSeconds += juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - before);

        if (progress)
            progress ((double) (start + num) / total);
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);
    return output;
}
