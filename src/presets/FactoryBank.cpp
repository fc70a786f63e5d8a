/*
 * Finds the first system-wide factory bank along the data folders in their listed order and copies
 * its presets into a user folder without overwriting any.
 */
#include "FactoryBank.h"

juce::File FactoryBank::findInstalled (const juce::String& productName)
{
    auto dataFolders = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {});

    // Unset and empty both fall back to the default list.
    if (dataFolders.isEmpty())
        dataFolders = "/usr/local/share:/usr/share";

    for (const auto& folder : juce::StringArray::fromTokens (dataFolders, ":", {}))
    {
        // Relative entries in the list are skipped.
        if (! juce::File::isAbsolutePath (folder))
            continue;

        // The product folder is looked for in lower case: a name "Abc" is searched as abc/presets.
        const auto bank = juce::File (folder).getChildFile (productName.toLowerCase()).getChildFile ("presets");

        if (bank.isDirectory())
            return bank;
    }

    return {};
}

int FactoryBank::copyInto (const juce::File& bank, const juce::File& folder, const juce::String& extension)
{
    if (! bank.isDirectory() || ! folder.isDirectory())
        return 0;

    int copied = 0;

    for (const auto& entry : juce::RangedDirectoryIterator (bank, false, "*." + extension, juce::File::findFiles))
    {
        const auto target = folder.getChildFile (entry.getFile().getFileName());

        // Existing files are kept; a failed copy is simply not counted.
        if (! target.exists() && entry.getFile().copyFileTo (target))
            ++copied;
    }

    return copied;
}
