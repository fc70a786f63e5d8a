/*
 * Each post stores its arguments, raises a pending flag and takes the next receipt from the posted
 * counter. serve claims the serving flag, notes the count, then clears and handles each flag in
 * turn. Last, it advances servedThrough to that count. The block clock (prepared, blockStarted,
 * released) decides when serveIfBlocksStopped may serve from the editor's timer instead of the
 * audio thread.
 */
#include "RequestMailbox.h"
#include <algorithm>
#include <chrono>
#include <cmath>

RequestMailbox::Receipt RequestMailbox::postPresetLoad (int index) noexcept
{
    presetIndex.store (index, std::memory_order_relaxed);
    byProgramChange.store (false, std::memory_order_relaxed);
    // Clearing the pointer makes this list load replace a prepared load still pending; the release
    // store also publishes the index and kind stored just before it.
    preparedPreset.store (nullptr, std::memory_order_release);
    return post (loadPending);
}

RequestMailbox::Receipt RequestMailbox::postProgramChange (int index) noexcept
{
    presetIndex.store (index, std::memory_order_relaxed);
    byProgramChange.store (true, std::memory_order_relaxed);
    preparedPreset.store (nullptr, std::memory_order_release);
    return post (loadPending);
}

RequestMailbox::Receipt RequestMailbox::postPresetLoad (const PreparedPreset& preset) noexcept
{
    // A prepared load leaves presetIndex and byProgramChange as they were; a non-null pointer
    // alone selects it in serve.
    preparedPreset.store (&preset, std::memory_order_release);
    return post (loadPending);
}

RequestMailbox::Receipt RequestMailbox::postMidiMapClear() noexcept { return post (clearPending); }
RequestMailbox::Receipt RequestMailbox::postRandomise() noexcept { return post (randomisePending); }

RequestMailbox::Receipt RequestMailbox::post (std::atomic<bool>& flag) noexcept
{
    // The flag is up before the receipt is counted: whoever serves after reading the count
    // finds the flag of every receipt up to it (or it was served already).
    flag.store (true, std::memory_order_release);
    return posted.fetch_add (1, std::memory_order_acq_rel) + 1;
}

bool RequestMailbox::serve (RequestServer& server)
{
    // A caller that finds the claim taken returns at once; the pending flags stay up for the next
    // call.
    if (serving.exchange (true, std::memory_order_acquire))
        return false;

    // The count is read before any flag is cleared, so every receipt up to it has its flag handled
    // now or handled already.
    const auto upTo = posted.load (std::memory_order_acquire);

    if (loadPending.exchange (false, std::memory_order_acq_rel))
    {
        // The last load posted wins, whichever kind it is.
        if (const auto* prepared = preparedPreset.load (std::memory_order_acquire))
            server.loadPreparedPreset (*prepared);
        else if (byProgramChange.load (std::memory_order_relaxed))
            server.loadPresetForProgramChange (presetIndex.load (std::memory_order_relaxed));
        else
            server.loadRequestedPreset (presetIndex.load (std::memory_order_relaxed));
    }

    if (clearPending.exchange (false, std::memory_order_acq_rel))
        server.clearMidiMap();

    if (randomisePending.exchange (false, std::memory_order_acq_rel))
        server.randomise();

    // Only receipts up to upTo are marked, even if a later post's flag was handled here; that
    // receipt shows served after the next serve.
    servedThrough.store (std::max (upTo, servedThrough.load (std::memory_order_relaxed)), std::memory_order_release);
    serving.store (false, std::memory_order_release);
    return true;
}

void RequestMailbox::serveIfBlocksStopped (RequestServer& server)
{
    if (blocksHaveStopped())
        serve (server);
}

void RequestMailbox::prepared (double sampleRate, int samplesPerBlock) noexcept
{
    // Example: 2048 samples at 44100 Hz is about 46.4 ms a block, and four blocks make 186 ms, so
    // 250 stays. 16384 samples is about 371.5 ms a block, which gives 1487 ms.
    const auto blockMs = sampleRate > 0.0 ? (double) samplesPerBlock * 1000.0 / sampleRate : 0.0;
    stoppedAfterMs.store (std::max (blocksStoppedAfterMs, (Milliseconds) std::ceil (4.0 * blockMs)), std::memory_order_relaxed);
    // Preparing counts as a block start, so blocks count as running until the wait has passed.
    lastBlockStartMs.store (now(), std::memory_order_release);
}

void RequestMailbox::released() noexcept
{
    lastBlockStartMs.store (noBlock, std::memory_order_release);
}

void RequestMailbox::blockStarted() noexcept
{
    lastBlockStartMs.store (now(), std::memory_order_release);
}

bool RequestMailbox::blocksHaveStopped() const noexcept
{
    const auto last = lastBlockStartMs.load (std::memory_order_acquire);
    // The noBlock test comes first because subtracting the lowest int64 from now would overflow.
    return last == noBlock || now() - last > stoppedAfterMs.load (std::memory_order_relaxed);
}

RequestMailbox::Milliseconds RequestMailbox::now() noexcept
{
    using namespace std::chrono;
    // The steady clock never goes back, so changing the wall clock cannot make blocks look stopped
    // or running.
    return (Milliseconds) duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
}
