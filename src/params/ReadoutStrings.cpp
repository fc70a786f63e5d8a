#include "ReadoutStrings.h"
#include "SlotClaim.h"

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
    uint32_t claimed = 0;
    const auto index = claimSlot (slots, nextSlot, claimed);
    auto& slot = slots[index];

    copyIn (slot.name, name);
    copyIn (slot.text, text);

    slot.sequence.store (claimed + 1, std::memory_order_release);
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

        if (slot.sequence.load (std::memory_order_relaxed) == before)
            return;
    }
}
