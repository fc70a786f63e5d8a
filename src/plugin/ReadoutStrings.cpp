#include "ReadoutStrings.h"

// The characters are stored with release and loaded with acquire: a reader that sees any
// character of a newer write therefore also sees that write's odd sequence when it checks
// the sequence afterwards, and retries. (On x86 both are plain moves.)
namespace
{
template <typename Array>
void copyIn (Array& dest, const std::string& s) noexcept
{
    const size_t n = s.size() < ReadoutStrings::maxLength ? s.size() : ReadoutStrings::maxLength;

    for (size_t i = 0; i < n; ++i)
        dest[i].store (s[i], std::memory_order_release);

    dest[n].store ('\0', std::memory_order_release);
}

template <typename Array>
std::string copyOut (const Array& src)
{
    std::string s;

    for (auto& c : src)
    {
        const char ch = c.load (std::memory_order_acquire);
        if (ch == '\0')
            break;
        s.push_back (ch);
    }

    return s;
}
} // namespace

void ReadoutStrings::write (const std::string& name, const std::string& text) noexcept
{
    for (;;)
    {
        const auto index = nextSlot.fetch_add (1, std::memory_order_relaxed) % numSlots;
        auto& slot = slots[index];
        auto seq = slot.sequence.load (std::memory_order_relaxed);

        // Claim the slot by making its sequence odd. A writer delayed by a whole turn of the
        // ring may still be filling it: two writers in one slot would interleave their
        // characters under an even sequence, so take the next slot instead.
        if ((seq & 1u) != 0
            || ! slot.sequence.compare_exchange_strong (seq, seq + 1, std::memory_order_relaxed, std::memory_order_relaxed))
            continue;

        copyIn (slot.name, name);
        copyIn (slot.text, text);

        slot.sequence.store (seq + 2, std::memory_order_release);
        published.store ((int32_t) index, std::memory_order_release);
        return;
    }
}

void ReadoutStrings::read (std::string& name, std::string& text) const
{
    for (;;)
    {
        const auto index = published.load (std::memory_order_acquire);

        if (index < 0)
        {
            name.clear();
            text.clear();
            return;
        }

        auto& slot = slots[(size_t) index];
        const auto before = slot.sequence.load (std::memory_order_acquire);

        if ((before & 1u) != 0)
            continue;

        name = copyOut (slot.name);
        text = copyOut (slot.text);

        if (slot.sequence.load (std::memory_order_relaxed) == before)
            return;
    }
}
