#include "OfflineRenderer.h"
#include "RenderPlayHead.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <cmath>

OfflineRenderer::OfflineRenderer (MorvantaAudioProcessor& p, Settings s) : processor (p), settings (s) {}

juce::int64 OfflineRenderer::getTotalLength (const RenderInput& input) const
{
    return input.getLength() + (juce::int64) std::llround (settings.tailSeconds * input.getSampleRate());
}

void OfflineRenderer::render (RenderInput& input, const Handlers& handlers)
{
    const double sampleRate = input.getSampleRate();
    const juce::int64 total = getTotalLength (input);
    const int blockSize = settings.blockSize;

    // A chunk is a whole number of blocks, about 64k samples: the block boundaries are
    // the same as if the whole file were processed at once.
    const int blocksPerChunk = std::max (1, 65536 / blockSize);
    const int chunkSize = blocksPerChunk * blockSize;
    juce::AudioBuffer<float> chunk (2, chunkSize);

    RenderPlayHead playHead (settings.tempo, sampleRate);
    processor.setPlayHead (&playHead);
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer midi;
    processingSeconds = 0.0;

    for (juce::int64 chunkStart = 0; chunkStart < total; chunkStart += chunkSize)
    {
        const int chunkLength = (int) std::min<juce::int64> (chunkSize, total - chunkStart);
        input.read (chunk, chunkStart, chunkLength);

        if (handlers.input)
            handlers.input (chunk, chunkStart, chunkLength);

        const auto before = juce::Time::getHighResolutionTicks();

        for (int offset = 0; offset < chunkLength; offset += blockSize)
        {
            const int num = std::min (blockSize, chunkLength - offset);
            juce::AudioBuffer<float> block (chunk.getArrayOfWritePointers(), 2, offset, num);

            if (settings.midi != nullptr)
                settings.midi->fillBlock (midi, chunkStart + offset, num);

            playHead.setPosition (chunkStart + offset);
            processor.processBlock (block, midi);
        }

        processingSeconds += juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - before);
        handlers.output (chunk, chunkStart, chunkLength);

        if (handlers.progress)
            handlers.progress ((double) (chunkStart + chunkLength) / (double) total);
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);
}
