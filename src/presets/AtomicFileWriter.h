#pragma once

#include <juce_core/juce_core.h>

/** Replaces a file's content all at once: the bytes go to a temporary file beside the
    target, are flushed to disk, and the temporary file is then renamed over the target.
    A write that fails at any step leaves the target as it was and removes the temporary
    file, so an interrupted save never leaves a truncated file behind. */
class AtomicFileWriter
{
public:
    static bool write (const juce::File& target, const void* data, size_t numBytes);
};
