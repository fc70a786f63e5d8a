#pragma once

#include "../presets/ParameterState.h"

/** A preset's values read on the message thread (a dropped or chosen file, a host's preset),
    waiting for the side that serves the load to apply them. */
struct PreparedPreset
{
    ParameterState values;
    /** Whether the host hears each value as it is applied; a VST host that restores its own
        preset asks for the values itself. */
    bool tellHost = true;
};
