#pragma once

#include <juce_core/juce_core.h>

/** A file the renderer creates. The content goes to a temporary file beside the target,
    which replaces the target only on commit; anything not committed is deleted, so a
    failed render leaves nothing behind.

    The checks run before any audio is rendered: the target must not be an input file, may
    only exist when replacing is allowed, and its folder must accept a new file. */
class OutputTarget
{
public:
    /** Throws RenderError naming the problem. role names the file in messages ("output"). */
    OutputTarget (const juce::File& target, bool allowReplace, const juce::Array<juce::File>& inputs, const juce::String& role);
    ~OutputTarget();

    const juce::File& getTarget() const { return target; }

    /** A stream on the temporary file; call once. */
    std::unique_ptr<juce::OutputStream> openStream();

    /** Moves the finished temporary file onto the target; throws RenderError on failure. */
    void commit();

private:
    juce::File target;
    juce::String role;
    juce::TemporaryFile temporary;

    JUCE_DECLARE_NON_COPYABLE (OutputTarget)
};
