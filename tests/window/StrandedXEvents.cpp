/*
 * Nudges the framework into reading its X connection by rewriting a property on each given window
 * from a second connection of this program's own; release() gathers the native handle of every
 * current component peer and hands them to the vector overload, which rewrites and flushes.
 */
#include "StrandedXEvents.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
Display* ownConnection()
{
    // Opened once on first use and kept open; a failed open stays null, so every later release
    // does nothing.
    static Display* const display = XOpenDisplay (nullptr);
    return display;
}

void touch (Display* display, Window window)
{
    static const Atom atom = XInternAtom (display, "MORVANTA_TEST_WAKE", False);
    const long value = 0;
    XChangeProperty (display, window, atom, XA_CARDINAL, 32, PropModeReplace, (const unsigned char*) &value, 1);
}
} // namespace

void StrandedXEvents::release()
{
    std::vector<unsigned long> windows;

    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            windows.push_back ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());

    release (windows);
}

void StrandedXEvents::release (const std::vector<unsigned long>& windows)
{
    auto* display = ownConnection();

    if (display == nullptr)
        return;

    for (auto window : windows)
        touch (display, window);

    XFlush (display);
}
