#pragma once

#include <juce_core/juce_core.h>

/** The factory presets a system-wide install provides, in <data folder>/<product>/presets
    (the data folders of XDG_DATA_DIRS, /usr/local/share and /usr/share when it is unset),
    from which a new user's preset folder is filled. */
class FactoryBank
{
public:
    /** The first installed bank of the product ("morvanta"), or a null file. */
    static juce::File findInstalled (const juce::String& productName);

    /** Copies the bank's files with the extension into the folder, leaving every file
        already there as it is. Returns how many were copied. */
    static int copyInto (const juce::File& bank, const juce::File& folder, const juce::String& extension);
};
