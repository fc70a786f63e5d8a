#include "AtomicFileWriter.h"
#include <cstdio>

juce::File AtomicFileWriter::temporaryFileFor (const juce::File& target)
{
    // "." + name + ".tmp", with room for the number that makes it unique. A target whose
    // name is near the limit gets a shortened name, or the temporary file could not be
    // made and a name the file system takes could never be saved.
    constexpr int roomForNumber = 6;
    auto stem = "." + target.getFileName();

    while (stem.getNumBytesAsUTF8() + 4 + roomForNumber > (size_t) maxNameBytes)
        stem = stem.dropLastCharacters (1);

    return target.getParentDirectory().getNonexistentChildFile (stem + ".tmp", {}, false);
}

bool AtomicFileWriter::write (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    // In the target's own folder, so the final rename never crosses file systems.
    const auto temporary = temporaryFileFor (target);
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
