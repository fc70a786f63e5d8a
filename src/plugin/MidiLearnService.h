#pragma once

#include "../midi/MidiLearnEngine.h"
#include "RequestMailbox.h"
#include <atomic>
#include <functional>
#include <juce_audio_basics/juce_audio_basics.h>

class Engine;
class ParameterBank;

/** The MIDI the processor takes and the MIDI learn state: a block's MIDI events (program
    changes ask for a preset load, controllers move and bind parameters, notes restart
    LFOs), the learn and unlearn modes the editor switches, and the parameter waiting alone
    for a controller. */
class MidiLearnService
{
public:
    /** showInReadout shows a parameter a controller moved in the read-out; it is called on
        the audio thread and must not allocate. */
    MidiLearnService (ParameterBank& bank, RequestMailbox& requests, Engine& engine, std::function<void (int)> showInReadout);

    /** One event of a block, at its position in the block (audio thread). */
    void handleEvent (const juce::MidiMessageMetadata& event);

    /** While on, every parameter the editor edits waits to learn the next controller. */
    void setLearnMode (bool on) noexcept { learnMode.store (on, std::memory_order_release); }
    bool isLearnModeOn() const noexcept { return learnMode.load (std::memory_order_acquire); }
    /** While on, every parameter the editor edits loses its controller binding. */
    void setUnlearnMode (bool on) noexcept { unlearnMode.store (on, std::memory_order_release); }
    bool isUnlearnModeOn() const noexcept { return unlearnMode.load (std::memory_order_acquire); }

    void waitAlone (int index) noexcept { learning.waitAlone (index); }
    int getWaitingAlone() const noexcept { return learning.getWaitingAlone(); }
    void clearMap() noexcept { learning.clearMap(); }

private:
    ParameterBank& bank;
    RequestMailbox& requests;
    Engine& engine;
    std::function<void (int)> showInReadout;
    std::atomic<bool> learnMode { false };
    std::atomic<bool> unlearnMode { false };
    MidiLearnEngine learning;

    JUCE_DECLARE_NON_COPYABLE (MidiLearnService)
};
