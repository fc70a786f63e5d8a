#pragma once

#include "PreparedPreset.h"
#include <atomic>
#include <cstdint>
#include <limits>

/** What serving a request does; the processor's RequestService implements it. */
class RequestServer
{
public:
    virtual ~RequestServer() = default;
    /** Loads the preset at this list position (a position no preset has loads nothing). */
    virtual void loadRequestedPreset (int index) = 0;
    /** The same load, asked for by a MIDI program change. */
    virtual void loadPresetForProgramChange (int index) { loadRequestedPreset (index); }
    /** Loads values read from a file or a host preset before they were posted. */
    virtual void loadPreparedPreset (const PreparedPreset& preset) = 0;
    virtual void clearMidiMap() = 0;
    virtual void randomise() = 0;
};

/** The requests that the audio thread serves at its next block: load a preset (a list
    position, or values read beforehand on another thread), clear the
    controller map, randomise. Any thread posts; the audio thread serves them at every
    block start, in the order load, clear, randomise, and the editor's timer serves them
    when no block is coming (the processor not prepared, or no block started for a while:
    a host that suspends the plug-in, a Standalone without an audio device).

    Every post gets a receipt, a number that grows with each post of any kind; hasServed
    tells whether the request of a receipt has been served. A request posted twice before
    it is served is served once, and both receipts are then served.

    Serving is claimed with an atomic exchange, so exactly one caller serves a request and
    only one serves at a time: whoever finds the claim taken serves nothing and returns at
    once, leaving what is pending to the next call. The audio thread never waits. */
class RequestMailbox
{
public:
    using Receipt = uint64_t;
    using Milliseconds = int64_t;

    /** How long without a block start counts as stopped, at least. */
    static constexpr Milliseconds blocksStoppedAfterMs = 250;

    Receipt postPresetLoad (int index) noexcept;
    /** A list load asked for by a MIDI program change (served by loadPresetForProgramChange). */
    Receipt postProgramChange (int index) noexcept;
    /** A load of values read beforehand; they must stay alive until the receipt has been
        served (PreparedPresets keeps them). */
    Receipt postPresetLoad (const PreparedPreset& preset) noexcept;
    Receipt postMidiMapClear() noexcept;
    Receipt postRandomise() noexcept;

    bool isPresetLoadPending() const noexcept { return loadPending.load (std::memory_order_acquire); }
    bool isMidiMapClearPending() const noexcept { return clearPending.load (std::memory_order_acquire); }
    bool isRandomisePending() const noexcept { return randomisePending.load (std::memory_order_acquire); }
    /** The list position of the last list load posted. */
    int requestedPresetIndex() const noexcept { return presetIndex.load (std::memory_order_relaxed); }

    bool hasServed (Receipt receipt) const noexcept { return servedThrough.load (std::memory_order_acquire) >= receipt; }

    /** Serves what is pending; false when another thread is serving at the moment. */
    bool serve (RequestServer& server);
    /** Serves what is pending when no block will: the editor's timer calls it. */
    void serveIfBlocksStopped (RequestServer& server);

    /** The processor's lifecycle, for the "no blocks" rule. Very long blocks come further
        apart than the usual wait: they get four blocks' time. The host starts its blocks
        soon after preparing; until then they count as running. */
    void prepared (double sampleRate, int samplesPerBlock) noexcept;
    void released() noexcept;
    void blockStarted() noexcept;
    bool blocksHaveStopped() const noexcept;

private:
    Receipt post (std::atomic<bool>& flag) noexcept;
    static Milliseconds now() noexcept;

    std::atomic<bool> loadPending { false };
    std::atomic<int> presetIndex { 0 };
    std::atomic<bool> byProgramChange { false }; // whether the last list load posted came from one
    /** The values of the last load posted, or null when it named a list position. */
    std::atomic<const PreparedPreset*> preparedPreset { nullptr };
    std::atomic<bool> clearPending { false };
    std::atomic<bool> randomisePending { false };
    std::atomic<bool> serving { false };
    std::atomic<Receipt> posted { 0 };
    std::atomic<Receipt> servedThrough { 0 };

    // When the last block started (or the processor was prepared), on the steady clock;
    // noBlock while the processor is not prepared.
    static constexpr Milliseconds noBlock = std::numeric_limits<Milliseconds>::min();
    std::atomic<Milliseconds> lastBlockStartMs { noBlock };
    std::atomic<Milliseconds> stoppedAfterMs { blocksStoppedAfterMs };
};
