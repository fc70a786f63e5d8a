#pragma once

#include "RequestMailbox.h"

/** The editor's requests that are neither parameter edits nor presets: the MIDI learn
    switches, dropping every controller binding, the editor's size and its options. The
    processor's EditorLink implements it; each is a flag the other side picks up. */
class EditorRequests
{
public:
    virtual ~EditorRequests() = default;

    /** While on, every parameter the editor edits waits to learn the next controller. */
    virtual void setMidiLearnMode (bool on) = 0;
    /** While on, every parameter the editor edits loses its controller binding. */
    virtual void setMidiUnlearnMode (bool on) = 0;

    /** Asks the audio thread to drop every controller binding. */
    virtual RequestMailbox::Receipt requestMidiMapClear() = 0;
    /** Whether a clear has been asked for and not yet carried out. */
    virtual bool isMidiMapClearPending() const = 0;

    /** Asks the open editor to take this size at its next tick. */
    virtual void requestEditorSize (float width, float height) = 0;
    /** Whether a size has been asked for since the last call; the request is taken. */
    virtual bool takeEditorSizeRequest() = 0;
    /** The editor's size as stored last (the settings file's, in a new instance). */
    virtual float getEditorWidth() const = 0;
    virtual float getEditorHeight() const = 0;
    /** Stores the editor's size, in memory and in the settings file; the editor calls it
        on every layout. */
    virtual void setEditorSize (float width, float height) = 0;

    /** Serves the requests that wait for the audio thread here, on the calling thread, when
        no block will serve them (the editor's tick calls it). */
    virtual void serveRequestsIfBlocksStopped() = 0;

    /** The editor's "Show Tooltips" option, kept in the settings file; on unless the user
        switched it off. */
    virtual bool getShowTooltips() const = 0;
    virtual void setShowTooltips (bool show) = 0;
    /** The editor option "Show Modulation": while on, the audio thread publishes what
        the modulations do; it is remembered in the settings file. */
    virtual void setModulationShown (bool on) = 0;
    virtual bool isModulationShown() const = 0;
    /** The option "Beat Lock": while on and the host plays, the Buffers' cycles and the
        synced LFOs' phases follow the song position. It belongs to the patch: the host
        state and presets carry it. */
    virtual void setBeatLocked (bool on) = 0;
    virtual bool isBeatLocked() const = 0;
};
