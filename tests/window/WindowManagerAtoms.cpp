// A bare virtual display has no window manager, so the window-manager atoms the
// framework looks up "if they exist" do not exist yet, and setting a window property
// under atom 0 kills the connection. Interning them first gives the bare display what a
// desktop session would have.

#include "WindowManagerAtoms.h"
#include <X11/Xlib.h>

bool internWindowManagerAtoms()
{
    static const char* names[] = {
        "WM_PROTOCOLS",
        "WM_TAKE_FOCUS",
        "WM_DELETE_WINDOW",
        "WM_CHANGE_STATE",
        "WM_STATE",
        "_NET_WM_PING",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_STATE_ABOVE",
        "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_MAXIMIZED_HORZ",
        "_NET_WM_STATE_MAXIMIZED_VERT",
        "_NET_FRAME_EXTENTS",
        "_NET_WORKAREA",
        "_NET_ACTIVE_WINDOW",
        "_NET_WM_PID",
        "_NET_WM_ICON",
        "_NET_WM_USER_TIME",
        "_NET_WM_ALLOWED_ACTIONS",
        "_NET_WM_ACTION_CLOSE",
        "_NET_WM_ACTION_FULLSCREEN",
        "_NET_WM_ACTION_MINIMIZE",
        "_NET_WM_ACTION_RESIZE",
        "_MOTIF_WM_HINTS",
        "_WIN_HINTS",
        "KWM_WIN_DECORATION",
    };

    Display* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    for (auto* name : names)
        XInternAtom (display, name, False);

    // The connection stays open: a bare server forgets its atoms when its last client leaves.
    XSync (display, False);
    return true;
}

namespace
{
// The framework looks the atoms up once, when it opens the display, so this runs before main.
const bool atomsInterned = internWindowManagerAtoms();
} // namespace
