/*
 * Connects the watched POSIX signals to the message loop through a pipe. The constructor creates a
 * non-blocking pipe, registers its read end with the JUCE Linux event loop and installs onSignal,
 * which writes one byte. pipeReadable drains the pipe and runs the callback on the message thread.
 * The destructor puts the previous handlers back before closing the pipe.
 */
#include "QuitSignalWatcher.h"
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <juce_events/juce_events.h>
#include <unistd.h>

namespace
{
// The pipe's write end, as the signal handler sees it; -1 while no watcher exists.
std::atomic<int> signalPipe { -1 };
// A signal handler may only use lock-free atomics, since it can interrupt any code, including a
// half-finished store.
static_assert (std::atomic<int>::is_always_lock_free, "the signal handler reads it");

void onSignal (int)
{
    // write may change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;

    if (const int fd = signalPipe.load(); fd >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1); // a full pipe already holds a request
    }

    errno = savedErrno;
}
} // namespace

QuitSignalWatcher::QuitSignalWatcher (std::function<void()> callback)
    : onQuitRequested (std::move (callback))
{
    // If the pipe fails, no callback is registered and no handler is installed; the destructor
    // sees -1 and does nothing.
    if (::pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }

    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [this] (int)
                                              { pipeReadable(); });
    signalPipe.store (pipeEnds[1]);

    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;

    for (size_t i = 0; i < std::size (signals); ++i)
        sigaction (signals[i], &action, &previous[i]);
}

QuitSignalWatcher::~QuitSignalWatcher()
{
    if (pipeEnds[0] < 0)
        return;

    // The old handlers go back before the pipe is closed, so no later signal writes to a closed
    // descriptor.
    for (size_t i = 0; i < std::size (signals); ++i)
        sigaction (signals[i], &previous[i], nullptr);

    signalPipe.store (-1);
    juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);
}

void QuitSignalWatcher::pipeReadable()
{
    char bytes[16];

    // Every byte is drained, so several signals arriving together give one callback and the
    // descriptor stops being readable.
    while (::read (pipeEnds[0], bytes, sizeof (bytes)) > 0)
    {
    }

    onQuitRequested();
}
