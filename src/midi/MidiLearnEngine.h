#pragma once

class MorvantaAudioProcessor;

/** Binds MIDI controllers to parameters and moves the bound parameters.

    The map lives in the parameter records (controller number and learn flag); arming and
    unbinding happen in the processor's edit sequence. Runs on the audio thread. */
class MidiLearnEngine
{
public:
    explicit MidiLearnEngine (MorvantaAudioProcessor& processor) : owner (processor) {}

    /** A controller message (number and value 0 to 127) of any MIDI channel: in learn
        mode it binds every armed parameter, then it sets every parameter bound to it. */
    void handleController (int controller, int value);

    /** Removes every binding; learn flags stay as they are. */
    void clearMap() noexcept;

private:
    MorvantaAudioProcessor& owner;
};
