#pragma once

#include <cstdint>

/** What the editor may read of the modulations, while "Show Modulation" is on: the value
    each active modulation gave its parameter and each routing's live level at the end of
    the last block published, and a count that moves whenever any of them may read
    differently, so that a view can leave everything alone while it stands still.

    The engine's ModulationSnapshot implements it. Read on the message thread while the
    audio thread publishes; nothing waits. */
class ModulationView
{
public:
    virtual ~ModulationView() = default;

    /** Moves when a publication changed a figure and when showing is switched on or off
        (acquire ordering: the figures of that change are visible after it). A source or
        depth that is set or cleared changes a parameter record instead, which the
        records' own count shows (PluginParameter::valuesStored). */
    virtual uint64_t changes() const noexcept = 0;

    /** The normalised value the modulation gave the parameter last, or NaN (none, or
        not shown). */
    virtual float modulatedValue (int parameterIndex) const noexcept = 0;

    /** Routing k's live level: how far its modulated value stands from the parameter's
        own, normalised (-1 to 1), or NaN (inactive, or not shown). */
    virtual float liveLevel (int routing) const noexcept = 0;
};
