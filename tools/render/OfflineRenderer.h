#pragma once

#include "AudioFileIO.h"
#include "MidiSchedule.h"
#include <functional>

class MorvantaAudioProcessor;

/** Runs audio through a processor block by block, as a host would: prepared at the
    audio's sample rate, a play head at a fixed tempo, the MIDI events of each block at
    their positions, and silence after the input for the tail. */
class OfflineRenderer
{
public:
    struct Settings
    {
        int blockSize = 512;
        double tempo = 120.0;
        double tailSeconds = 0.0;
        const MidiSchedule* midi = nullptr;
    };

    /** Called after each block with the fraction done (0 to 1). */
    using Progress = std::function<void (double)>;

    OfflineRenderer (MorvantaAudioProcessor& processor, Settings settings);

    /** The processed input followed by the processed tail. */
    StereoAudio render (const StereoAudio& input, const Progress& progress = {});

    /** Seconds spent inside the processor during the last render. */
    double getProcessingSeconds() const { return processingSeconds; }

private:
    MorvantaAudioProcessor& processor;
    Settings settings;
    double processingSeconds = 0.0;
};
