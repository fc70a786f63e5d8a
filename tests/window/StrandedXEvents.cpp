#include "StrandedXEvents.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <juce_gui_basics/juce_gui_basics.h>

void StrandedXEvents::release()
{
    static Display* const display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    static const Atom atom = XInternAtom (display, "MORVANTA_TEST_WAKE", False);
    const long value = 0;

    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i))
            XChangeProperty (display, (Window) (juce::pointer_sized_uint) peer->getNativeHandle(), atom, XA_CARDINAL, 32, PropModeReplace, (const unsigned char*) &value, 1);

    XFlush (display);
}
