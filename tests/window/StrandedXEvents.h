#pragma once

#include <vector>

/** The framework reads its X connection only when the connection's socket has data. A round
    trip made elsewhere on that connection (the pointer position the desktop and an open menu
    poll for, the realtime button state a button asks for) can pull events off the socket into
    Xlib's queue, and there they wait until the server sends something else: a real click
    seems lost. Touching a property of each of the framework's windows, from a connection of
    our own, makes the server send it an event, and the framework then reads the waiting ones
    too. Waits for pointer events do this now and then. */
class StrandedXEvents
{
public:
    /** For every window of the framework in this program. */
    static void release();
    /** For these windows, which this program's framework does not list: a loaded plug-in's
        own, which it reads through its own copy of the framework. */
    static void release (const std::vector<unsigned long>& windows);
};
