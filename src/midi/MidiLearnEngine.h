#pragma once

#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include <array>
#include <atomic>
#include <functional>

/** Binds MIDI controllers to parameters and moves the bound parameters.

    The map lives in the parameter records (controller number and learn flag); arming and
    unbinding happen in the processor's edit sequence. Besides the armed parameters of learn
    mode, one parameter may wait alone for the next controller, learn mode or not (a control
    menu's "Learn MIDI controller"). Runs on the audio thread, except the waiting parameter,
    which any thread may set. */
class MidiLearnEngine
{
public:
    using Parameters = std::array<PluginParameter, ParameterTable::numParameters>;

    /** Moves one parameter to a controller's value (index, normalised value), with
        whatever the owner does around such a change (gesture, notification, read-out).
        Called on the audio thread, so it must not allocate. */
    using ControllerEdit = std::function<void (int, float)>;

    MidiLearnEngine (Parameters& parameterRecords, ControllerEdit edit)
        : parameters (parameterRecords), applyEdit (std::move (edit)) {}

    /** A controller message (number and value 0 to 127) of any MIDI channel: it binds the
        parameter waiting alone and, in learn mode, every armed parameter, then it sets
        every parameter bound to it. */
    void handleController (int controller, int value, bool learnMode);

    /** Lets this parameter alone wait for the next controller message, which binds it
        whether learn mode is on or not; it takes the place of any other waiting so.
        -1 (or any index outside the table) lets none wait. */
    void waitAlone (int index) noexcept;
    /** The parameter waiting alone, or -1. */
    int getWaitingAlone() const noexcept { return waitingAlone.load (std::memory_order_acquire); }

    /** Removes every binding; learn flags stay as they are. */
    void clearMap() noexcept;

private:
    Parameters& parameters;
    ControllerEdit applyEdit;
    std::atomic<int> waitingAlone { -1 };
};
