#pragma once

#include "BlockSettings.h"
#include "Buffer.h"
#include "Crusher.h"
#include "Filter.h"
#include "Lfo.h"
#include "ModulationMatrix.h"
#include "Output.h"
#include "SignalSlots.h"
#include <array>
#include <cstdint>

class PluginParameter;

/** Every module of the signal engine with its state, and what happens to them outside the
    sample loop: a new sample rate, the per-block refresh of their base settings, notes
    and the LFOs' random tables. Each module's state is of a type its module kind's class
    defines (Buffer::Loop, Filter::Channel, Crusher::Quantiser and Crusher::Hold, Lfo,
    Output::Stage); whatever runs the samples reads and changes the members directly:
    the members are the modules, so there is nothing to hide. */
struct ModuleBank
{
    static constexpr int numChannels = SignalSlots::numChannels;
    static constexpr int numLfos = 4;

    template <typename T>
    using PerChannel = std::array<std::array<T, numChannels>, 2>; // [module][channel]

    /** parameters: the 132 records, read once per block. */
    explicit ModuleBank (const PluginParameter* parameters);
    // The matrix points into this bank's records.
    ModuleBank (const ModuleBank&) = delete;
    ModuleBank& operator= (const ModuleBank&) = delete;

    /** Takes a new sample rate (resizing the Buffer stores, so it may allocate) and
        clears the Buffers, Filters and hold cycles. */
    void prepare (double sampleRate);
    void flipAntiDenormal() noexcept { antiDenormal = -antiDenormal; }
    /** The per-block refresh: parameter copies, active routings, module and LFO base
        settings. */
    void beginBlock (float tempo) noexcept;
    /** Beat lock, after beginBlock(): the song plays and the block starts at this position
        (quarter notes from the song's start, may be negative). Every Buffer takes its
        cycle and every synced LFO its phase from the position (their followSong()); a
        position that does not follow on from the last locked block (a loop, a locate, the
        first block of playback) first clears the Buffers' stores, so that nothing recorded
        before it is heard after it. A tempo that is not a positive number or a position
        that is not a finite number locks nothing.

        A Buffer's slice is its Size in whole milliseconds, as it plays without the lock,
        except for a Size that the caption's note menu gives for a note at this tempo: that
        slice lasts the note to the sample, so that its grid stays on the beat however far
        into the song. A tempo change leaves the Size as it is (milliseconds); choosing the
        note again at the new tempo makes it that tempo's note. */
    void lockToSong (double quarterNotes) noexcept;
    /** A block without beat lock (the option off, the transport stopped, no position):
        the modules run on as they are. */
    void unlock() noexcept { locked = false; }
    /** Counts the samples run since the block started (for notes and the next block's
        position). */
    void samplesRun (int num) noexcept { samplesIntoBlock += num; }

    /** A note message on MIDI channel 1 to 4 (lfoIndex 0 to 3); velocity 0 is a note-off. */
    void handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept;
    /** Refills the LFOs' random tables from seeds derived from this one. */
    void seedRandomTables (int64_t seed) noexcept;

    const PluginParameter* params;
    SignalSlots slots;
    BlockSettings settings;
    ModulationMatrix matrix;
    PerChannel<Buffer::Loop> buffers;
    PerChannel<Filter::Channel> filters;
    PerChannel<Crusher::Quantiser> quantisers;
    PerChannel<Crusher::Hold> holds;
    std::array<Lfo, numLfos> lfos;
    Output::Stage output;

    double sampleRate = 44100.0;
    float tempo = 120.0f;
    float antiDenormal = 1.0e-25f;
    std::array<int, numLfos> heldNotes { -1, -1, -1, -1 };
    /** Beat lock: whether this block follows the song, where the song was at its start
        (quarter notes) and samples per quarter note at its tempo, and the samples run
        since its start (and in the whole block before). */
    bool locked = false;
    double lockedQuarterNotes = 0.0, samplesPerQuarterNote = 0.0;
    int samplesIntoBlock = 0, samplesInLastBlock = 0;

    /** What Buffer b's slice lasts under beat lock, in ms: its whole Size, or the note
        the caption's menu gave it at this tempo (see lockToSong()), kept per Size, ratio
        and tempo. */
    double lockedSliceMs (int b) noexcept;
    struct NoteSnap
    {
        int sizeMs = -1;
        float ratio = 0.0f, tempo = 0.0f;
        double sliceMs = 1.0;
    };
    std::array<NoteSnap, 2> noteSnaps {};
    /** False until a block start applies the settings to the modules, and again after
        prepare(). */
    bool settingsApplied = false;
};
