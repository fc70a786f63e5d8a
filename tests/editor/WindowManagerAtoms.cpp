// The window tests run on a bare X server with no window manager. The framework looks
// the window-manager atoms up without creating them, then sets window properties with
// them, which a server where no window manager ever created them rejects. Interning the
// names before main starts gives them ids for the server's lifetime.
//
// Plain Xlib, kept apart from the framework's headers (their names clash).

#include <X11/Xlib.h>

namespace
{
bool internWindowManagerAtoms()
{
    const char* const names[] = {
        "WM_PROTOCOLS",
        "WM_TAKE_FOCUS",
        "WM_DELETE_WINDOW",
        "WM_CHANGE_STATE",
        "WM_STATE",
        "_NET_WM_PING",
        "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_ALLOWED_ACTIONS",
        "_NET_FRAME_EXTENTS",
        "_MOTIF_WM_HINTS",
        "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
        "KWM_WIN_DECORATION",
        "_WIN_HINTS",
    };

    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    for (const char* name : names)
        XInternAtom (display, name, False);

    // The connection stays open: a server whose last client leaves resets itself and
    // forgets every atom interned since it started.
    XSync (display, False);
    return true;
}

const bool atomsInterned = internWindowManagerAtoms();
} // namespace
