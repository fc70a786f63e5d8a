#pragma once

#include "PollTick.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** Tells the shared PollTick of every display refresh of the window a component is
    shown in, so that the polls ride on the refreshes rather than waking the message
    thread on their own. Follows the component from window to window. */
class DisplayRefreshWatcher : private juce::ComponentMovementWatcher,
                              private juce::ComponentPeer::VBlankListener
{
public:
    explicit DisplayRefreshWatcher (juce::Component& componentToWatch);
    ~DisplayRefreshWatcher() override;

    /** The window whose refreshes are reported now, or null. */
    juce::ComponentPeer* getWatchedPeer() const { return peer; }

private:
    void componentPeerChanged() override;
    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void onVBlank() override;

    void watch (juce::ComponentPeer* newPeer);

    juce::Component& component;
    juce::ComponentPeer* peer = nullptr;
    juce::SharedResourcePointer<PollTick> tick;

    JUCE_DECLARE_NON_COPYABLE (DisplayRefreshWatcher)
};
