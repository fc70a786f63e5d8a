#pragma once

#include "AudioFileIO.h"
#include "MidiSchedule.h"
#include <functional>

class MorvantaAudioProcessor;

/** Runs audio through a processor block by block, as a host would: prepared at the
    input's sample rate, a play head playing at a fixed tempo from a song position, the
    MIDI events of each block at
    their positions, and silence after the input for the tail.

    The audio streams through in chunks of whole blocks, so a long file never has to fit
    in memory and the buffers stay small. */
class OfflineRenderer
{
public:
    struct Settings
    {
        int blockSize = 512;
        double tempo = 120.0;
        double tailSeconds = 0.0;
        const MidiSchedule* midi = nullptr;
        double startBeat = 0.0; // the song position of the first sample, in quarter notes
    };

    /** Receives each chunk: the first num samples, starting at sample start. The handlers
        run on a helper thread, one at a time and in order. */
    using ChunkHandler = std::function<void (const juce::AudioBuffer<float>& chunk, juce::int64 start, int num)>;

    struct Handlers
    {
        ChunkHandler input; // before processing; may be empty
        ChunkHandler output; // after processing
        std::function<void (double)> progress; // fraction done, 0 to 1; may be empty
    };

    OfflineRenderer (MorvantaAudioProcessor& processor, Settings settings);

    /** Samples the render produces for this input: its length plus the tail. */
    juce::int64 getTotalLength (const RenderInput& input) const;

    void render (RenderInput& input, const Handlers& handlers);

    /** Seconds spent inside the processor during the last render. */
    double getProcessingSeconds() const { return processingSeconds; }

private:
    MorvantaAudioProcessor& processor;
    Settings settings;
    double processingSeconds = 0.0;
};
