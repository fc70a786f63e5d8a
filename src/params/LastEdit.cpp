/*
 * Packs an index and a float's bits into one atomic word and unpacks them.
 */
#include "LastEdit.h"
#include <cstring>

void LastEdit::write (int index, float realValue) noexcept
{
    uint32_t bits = 0;
    std::memcpy (&bits, &realValue, sizeof bits);
    // Index 4 stores 5 in the high half; memcpy carries the float's exact bits.
    word.store ((uint64_t) (uint32_t) (index + 1) << 32 | bits, std::memory_order_release);
}

LastEdit::Edit LastEdit::read() const noexcept
{
    const auto w = word.load (std::memory_order_acquire);
    Edit edit;
    edit.index = (int) (uint32_t) (w >> 32) - 1;
    const auto bits = (uint32_t) w;
    std::memcpy (&edit.realValue, &bits, sizeof bits);
    return edit;
}
