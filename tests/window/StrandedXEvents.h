#pragma once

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
    static void release();
};
