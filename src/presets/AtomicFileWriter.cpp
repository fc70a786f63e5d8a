#include "AtomicFileWriter.h"
#include <cstdio>

bool AtomicFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    // A unique hidden name in the target's own folder, so the final rename never crosses
    // file systems.
    const auto temporary = target.getParentDirectory()
                               .getNonexistentChildFile ("." + target.getFileName() + ".tmp", {}, false);
    bool written = false;

    {
        juce::FileOutputStream out (temporary);

        if (out.openedOk())
        {
            written = out.write (data, numBytes);
            out.flush(); // also syncs the file to disk
            written = written && out.getStatus().wasOk();
        }
    }

    if (written && std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    temporary.deleteFile();
    return false;
}
