#include "OfflineRenderer.h"
#include "RenderPlayHead.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <cmath>
#include <future>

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
    const auto numChunks = (int) ((total + chunkSize - 1) / chunkSize);
    auto chunkLength = [&] (int k)
    { return (int) std::min<juce::int64> (chunkSize, total - (juce::int64) k * chunkSize); };

    // Two chunks take turns: while the processor works on one, a helper thread writes out
    // the previous one and reads the next into the other, so decoding and writing cost
    // (almost) no time of their own.
    juce::AudioBuffer<float> chunks[2] { { 2, chunkSize }, { 2, chunkSize } };

    auto readChunk = [&] (int k)
    {
        auto& chunk = chunks[k % 2];
        input.read (chunk, (juce::int64) k * chunkSize, chunkLength (k));

        if (handlers.input)
            handlers.input (chunk, (juce::int64) k * chunkSize, chunkLength (k));
    };

    auto writeChunk = [&] (int k)
    { handlers.output (chunks[k % 2], (juce::int64) k * chunkSize, chunkLength (k)); };

    RenderPlayHead playHead (settings.tempo, sampleRate, settings.startBeat);
    processor.setPlayHead (&playHead);
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::MidiBuffer midi;
    processingSeconds = 0.0;

    if (numChunks > 0)
        readChunk (0);

    for (int k = 0; k < numChunks; ++k)
    {
        auto helper = std::async (std::launch::async, [&, k]
                                  {
                                      if (k > 0)
                                          writeChunk (k - 1);

                                      if (k + 1 < numChunks)
                                          readChunk (k + 1); });

        const juce::int64 chunkStart = (juce::int64) k * chunkSize;
        auto& chunk = chunks[k % 2];
        const auto before = juce::Time::getHighResolutionTicks();

        for (int offset = 0; offset < chunkLength (k); offset += blockSize)
        {
            const int num = std::min (blockSize, chunkLength (k) - offset);
            juce::AudioBuffer<float> block (chunk.getArrayOfWritePointers(), 2, offset, num);

            if (settings.midi != nullptr)
                settings.midi->fillBlock (midi, chunkStart + offset, num);

            playHead.setPosition (chunkStart + offset);
            processor.processBlock (block, midi);
        }

        processingSeconds += juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - before);
        helper.get(); // passes on a read or write failure

        if (handlers.progress)
            handlers.progress ((double) (chunkStart + chunkLength (k)) / (double) total);
    }

    if (numChunks > 0)
        writeChunk (numChunks - 1);

    processor.releaseResources();
    processor.setPlayHead (nullptr);
}
