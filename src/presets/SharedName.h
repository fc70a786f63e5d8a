#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

/** A name that several threads replace and others read, without locks or allocation on
    the writing side.

    The audio thread renames the current preset when it serves a load request, the message
    thread when the user types a name, while the editor polls it, so a plain string would
    race. Each write claims a free slot of a ring, fills it and publishes it; a reader
    copies the published slot and retries when a writer reused it meanwhile. Names longer than maxBytes are cut at a character boundary (no
    file system takes a file name that long).
*/
class SharedName
{
public:
    static constexpr size_t maxBytes = 511;

    explicit SharedName (const std::string& initial = {}) noexcept { write (initial); }

    void write (const std::string& name) noexcept;
    std::string read() const;

    /** The length to keep of a UTF-8 text so that it fits and ends on a whole character. */
    static size_t fittingLength (const std::string& text) noexcept;

private:
    struct Slot
    {
        std::atomic<uint32_t> sequence { 0 }; // odd while being written
        std::atomic<uint32_t> length { 0 };
        std::array<std::atomic<char>, maxBytes> bytes {};
    };

    static constexpr uint32_t numSlots = 4;
    std::array<Slot, numSlots> slots;
    std::atomic<uint32_t> nextSlot { 0 };
    std::atomic<uint32_t> published { 0 };
};
