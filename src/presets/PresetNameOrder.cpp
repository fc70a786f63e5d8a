#include "PresetNameOrder.h"

namespace
{
bool isDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

/** Lower case for ASCII and Latin-1 letters, by a fixed rule: the C library's case mapping
    follows the locale, which hosts set differently, and the order must not change with it. */
juce::juce_wchar folded (juce::juce_wchar c) noexcept
{
    const bool upperAscii = c >= 'A' && c <= 'Z';
    const bool upperLatin1 = c >= 0xc0 && c <= 0xde && c != 0xd7;
    return upperAscii || upperLatin1 ? c + 0x20 : c;
}

/** Compares the runs of digits starting at a and b by their number, leading zeros aside,
    and moves both past their run. */
int compareNumbers (juce::String::CharPointerType& a, juce::String::CharPointerType& b) noexcept
{
    while (*a == '0')
        ++a;
    while (*b == '0')
        ++b;

    int result = 0;

    for (;;)
    {
        const bool moreA = isDigit (*a), moreB = isDigit (*b);

        if (! moreA || ! moreB)
            return moreA ? 1 : (moreB ? -1 : result); // the longer number is the larger

        if (result == 0 && *a != *b)
            result = *a < *b ? -1 : 1; // first differing digit, if the lengths turn out equal

        ++a;
        ++b;
    }
}

/** Case-insensitive, with numbers compared by value. Every run of digits sits where its
    first digit would among single characters, so this is a total preorder. */
int compareIgnoringCaseAndDigitCount (const juce::String& first, const juce::String& second) noexcept
{
    auto a = first.getCharPointer();
    auto b = second.getCharPointer();

    for (;;)
    {
        if (isDigit (*a) && isDigit (*b))
        {
            if (const int byNumber = compareNumbers (a, b); byNumber != 0)
                return byNumber;

            continue;
        }

        const auto ca = folded (a.getAndAdvance());
        const auto cb = folded (b.getAndAdvance());

        if (ca != cb)
            return ca < cb ? -1 : 1;

        if (ca == 0)
            return 0;
    }
}
} // namespace

int PresetNameOrder::compare (const juce::String& a, const juce::String& b) noexcept
{
    if (const int loose = compareIgnoringCaseAndDigitCount (a, b); loose != 0)
        return loose;

    return a.compare (b);
}
