#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

/** The name and value text of the parameter changed last.

    Both the message thread (editor edits) and the audio thread (MIDI controllers) write
    it, and the editor polls it. Writers never wait: each write claims a free slot of a
    ring, fills it and then publishes it; a reader copies the published slot and retries
    if a writer reused that slot meanwhile, so it always gets a whole, matching pair.
    No allocation happens on the writing side.
*/
class ReadoutStrings
{
public:
    static constexpr size_t maxLength = 63;

    void write (const std::string& name, const std::string& text) noexcept;

    /** Reads the last published pair (both empty before the first write). */
    void read (std::string& name, std::string& text) const;

private:
    struct Slot
    {
        std::atomic<uint32_t> sequence { 0 }; // odd while being written
        std::array<std::atomic<char>, maxLength + 1> name {};
        std::array<std::atomic<char>, maxLength + 1> text {};
    };

    static constexpr uint32_t numSlots = 8;
    std::array<Slot, numSlots> slots;
    std::atomic<uint32_t> nextSlot { 0 };
    std::atomic<int32_t> published { -1 };
};
