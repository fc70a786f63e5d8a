#pragma once

#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include <array>
#include <functional>

/** Binds MIDI controllers to parameters and moves the bound parameters.

    The map lives in the parameter records (controller number and learn flag); arming and
    unbinding happen in the processor's edit sequence. Runs on the audio thread. */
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

    /** A controller message (number and value 0 to 127) of any MIDI channel: in learn
        mode it binds every armed parameter, then it sets every parameter bound to it. */
    void handleController (int controller, int value, bool learnMode);

    /** Removes every binding; learn flags stay as they are. */
    void clearMap() noexcept;

private:
    Parameters& parameters;
    ControllerEdit applyEdit;
};
