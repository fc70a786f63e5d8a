#pragma once

class PluginParameter;

/** The signal engine: every module, the LFOs and the routing, run sample by sample.
    Plain C++ so that it can be tested and measured without a host. */
class Engine
{
public:
    /** parameters: the processor's 132 records, read at the moment of use. */
    explicit Engine (const PluginParameter* parameters);

    void prepare (double sampleRate);
    void flipAntiDenormal() noexcept;
    /** The per-block refresh: parameter copies and module base settings. */
    void beginBlock (float tempo) noexcept;
    /** Runs samples [start, start + num) of every channel in place. */
    void process (float* const* channels, int numChannels, int start, int num) noexcept;
    /** A note-on (velocity > 0) or note-off on MIDI channel 1 to 4. */
    void handleNote (int midiChannel, int noteNumber, bool isNoteOn) noexcept;

private:
    const PluginParameter* params;
    double sampleRate = 44100.0;
};
