#include "ReadoutStrings.h"

namespace
{
template <typename Array>
void copyIn (Array& dest, const std::string& s) noexcept
{
    const size_t n = s.size() < ReadoutStrings::maxLength ? s.size() : ReadoutStrings::maxLength;

    for (size_t i = 0; i < n; ++i)
        dest[i].store (s[i], std::memory_order_relaxed);

    dest[n].store ('\0', std::memory_order_relaxed);
}

template <typename Array>
std::string copyOut (const Array& src)
{
    std::string s;

    for (auto& c : src)
    {
        const char ch = c.load (std::memory_order_relaxed);
        if (ch == '\0')
            break;
        s.push_back (ch);
    }

    return s;
}
} // namespace

void ReadoutStrings::write (const std::string& name, const std::string& text) noexcept
{
    const auto index = nextSlot.fetch_add (1, std::memory_order_relaxed) % numSlots;
    auto& slot = slots[index];

    const auto seq = slot.sequence.load (std::memory_order_relaxed);
    slot.sequence.store (seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);

    copyIn (slot.name, name);
    copyIn (slot.text, text);

    slot.sequence.store (seq + 2, std::memory_order_release);
    published.store ((int32_t) index, std::memory_order_release);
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
        std::atomic_thread_fence (std::memory_order_acquire);

        if (slot.sequence.load (std::memory_order_relaxed) == before)
            return;
    }
}
