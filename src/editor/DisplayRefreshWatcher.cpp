/*
 * Keeps one vblank listener on the window that now shows the component, moves it whenever the peer
 * changes, and passes the time of each refresh to the shared PollTick.
 */
#include "DisplayRefreshWatcher.h"

using namespace juce;

DisplayRefreshWatcher::DisplayRefreshWatcher (Component& componentToWatch)
    : ComponentMovementWatcher (&componentToWatch), component (componentToWatch)
{
    watch (component.getPeer());
}

DisplayRefreshWatcher::~DisplayRefreshWatcher()
{
    // Unregisters from the current window before destruction, so no peer calls back into a
    // destroyed listener.
    watch (nullptr);
}

void DisplayRefreshWatcher::componentPeerChanged()
{
    watch (component.getPeer());
}

void DisplayRefreshWatcher::watch (ComponentPeer* newPeer)
{
    // A window that has gone took its listeners with it.
    if (peer != nullptr && ComponentPeer::isValidPeer (peer))
        peer->removeVBlankListener (this);

    peer = newPeer;

    if (peer != nullptr)
        peer->addVBlankListener (this);
}

void DisplayRefreshWatcher::onVBlank()
{
    tick->displayRefreshed (Time::getMillisecondCounterHiRes());
}
