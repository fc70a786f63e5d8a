#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** Shows a folder in the desktop's file browser through its file opener (xdg-open).
    The opener runs detached, in a double fork whose middle process is waited for at
    once, so no defunct process is left behind; the opener itself belongs to init. When
    there is no opener, the folder's path is shown in a message box instead, so the
    click never does nothing. */
class FolderOpener
{
public:
    FolderOpener();

    /** Opens the folder, or shows its path when no opener is found. */
    void open (const juce::File& folder);

    /** The full path of an executable file called name in one of the folders of a
        PATH-style list (folders separated by ':'), or empty when there is none. */
    static juce::String findOnPath (const juce::String& name, const juce::String& searchPath);

    /** Starts program with the one argument, detached: returns once the middle process
        of the double fork has been reaped. False when it could not be started. */
    static bool launchDetached (const juce::String& program, const juce::String& argument);

    // What open() uses; tests replace them.
    std::function<juce::String()> findOpener;
    std::function<bool (const juce::String& program, const juce::String& argument)> launch;
    std::function<void (const juce::File& folder)> showPath;
};
