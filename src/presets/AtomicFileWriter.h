#pragma once

#include <juce_core/juce_core.h>

/** Replaces a file's content all at once: the bytes go to a temporary file beside the
    target, are flushed to disk, and the temporary file is then renamed over the target.
    A write that fails at any step leaves the target as it was and removes the temporary
    file, so an interrupted save never leaves a truncated file behind. */
class AtomicFileWriter
{
public:
    /** The longest file name, in UTF-8 bytes, that the file systems written to take
        (NAME_MAX on Linux; Windows and macOS count 255 UTF-16 units, never fewer bytes). */
    static constexpr int maxNameBytes = 255;

    static bool write (const juce::File& target, const void* data, size_t numBytes);

    /** The temporary file a write of this target goes through: hidden, in the target's
        folder, not yet existing, and with a name no longer than the longest one allowed. */
    static juce::File temporaryFileFor (const juce::File& target);
};
