#pragma once

#include <atomic>
#include <cstdint>

/** The parameter edited last and the real value the edit gave it, for the read-out.

    The message thread (editor edits, undo and redo) and the audio thread (MIDI
    controllers) both write it, and the editor polls it. Index and value share one 64-bit
    word, so a reader always gets the two of the same edit; writers store a plain value,
    never wait, allocate or format text (the reader formats the value text). */
class LastEdit
{
public:
    struct Edit
    {
        int index = -1; // -1 before the first edit
        float realValue = 0.0f;
    };

    void write (int index, float realValue) noexcept;
    Edit read() const noexcept;

private:
    static_assert (std::atomic<uint64_t>::is_always_lock_free);
    std::atomic<uint64_t> word { 0 }; // index + 1 in the high half, so 0 reads as no edit
};
