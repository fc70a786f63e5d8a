#pragma once

#include "PreparedPreset.h"
#include "RequestMailbox.h"
#include <juce_core/juce_core.h>
#include <memory>
#include <mutex>
#include <vector>

/** Keeps the presets read ahead of their load alive until the load has been served, and
    posts their loads. The audio thread reads a posted preset without locking or allocating;
    the posting side frees a preset only once a later one has been served, when no serve can
    still be reading it. Any thread but the audio thread posts. */
class PreparedPresets
{
public:
    explicit PreparedPresets (RequestMailbox& requests) : mailbox (requests) {}

    /** Posts the load of these values and returns its receipt. */
    RequestMailbox::Receipt post (const ParameterState& values, bool tellHost);

    /** How many prepared presets are kept (the posted ones not yet known to be done with). */
    size_t numKept() const;

private:
    struct Kept
    {
        std::unique_ptr<const PreparedPreset> preset;
        RequestMailbox::Receipt receipt = 0;
    };

    void dropThoseServeCanNoLongerRead();

    RequestMailbox& mailbox;
    mutable std::mutex writerLock; // the posting threads only; the audio thread never takes it
    std::vector<Kept> kept;

    JUCE_DECLARE_NON_COPYABLE (PreparedPresets)
};
