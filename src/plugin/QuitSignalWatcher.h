#pragma once

#include <csignal>
#include <functional>
#include <iterator>

/** Turns SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) into a
    call on the message thread, so that the Standalone can quit the way its window button
    does instead of dying with its state unsaved.

    The signal handler only writes one byte into a pipe (write is async-signal-safe); the
    message loop watches the pipe's other end and runs the callback there. One watcher
    exists at a time; the previous handlers come back when it is destroyed. */
class QuitSignalWatcher
{
public:
    explicit QuitSignalWatcher (std::function<void()> onQuitRequested);
    ~QuitSignalWatcher();

    /** The signals watched. */
    static constexpr int signals[] = { SIGTERM, SIGINT, SIGHUP };

private:
    void pipeReadable();

    std::function<void()> onQuitRequested;
    int pipeEnds[2] { -1, -1 };
    struct sigaction previous[std::size (signals)] {};

    QuitSignalWatcher (const QuitSignalWatcher&) = delete;
    QuitSignalWatcher& operator= (const QuitSignalWatcher&) = delete;
};
