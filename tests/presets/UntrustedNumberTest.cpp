// The number reader for values from outside: as JUCE's own reader for every text JUCE reads
// without overflowing, and what arithmetic says for an exponent JUCE cannot hold.
#include "presets/UntrustedNumber.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace
{
constexpr double infinity = std::numeric_limits<double>::infinity();
const double quietNan = std::numeric_limits<double>::quiet_NaN();

uint64_t bitsOf (double value)
{
    uint64_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}

std::string repeated (char c, size_t times) { return std::string (times, c); }
} // namespace

// Each of these texts reads as JUCE's reader takes it (and JUCE takes none of them past
// an int): leading whitespace, a sign, digits, a point, an exponent, up to the first
// character that does not fit; "nan" and "inf"; no number as 0.
TEST (UntrustedNumber, ReadsWhatJuceReadsBitForBit)
{
    struct Case
    {
        std::string text;
        double expected;
    };

    const Case cases[] = {
        { "0.5", 0.5 },
        { "0.5abc", 0.5 },
        { "abc", 0.0 },
        { "", 0.0 },
        { " \t\n1e-3", 0.001 },
        { "+0.25", 0.25 },
        { "-0.25", -0.25 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { ".", 0.0 },
        { "-", 0.0 },
        { "-0", 0.0 }, // not -0.0: JUCE's reader gives the plain zero here
        { "+-1", 0.0 },
        { "00012", 12.0 },
        { "1.2.3", 1.2 },
        { "1,5", 1.0 },
        { "0x10", 0.0 },
        { "1e", 1.0 },
        { "1e-", 1.0 },
        { "1e+2x", 100.0 },
        { "1E-2", 0.01 },
        { "2.5e0000000000000000000000000001", 25.0 }, // leading zeros add no magnitude
        { "1e5.5", 1.0e5 },
        { "0.149149150", 0.14914915 },
        { "0.125491157", 0.125491157 },
        { "1e308", 1.0e308 },
        { "1e-307", 1.0e-307 },
        { "0.1581e388", infinity },
        { "1e310", infinity },
        { "-1e310", -infinity },
        { "1e-400", 0.0 },
        { "-1e-400", -0.0 },
        { "0e400", infinity }, // JUCE's reader judges the exponent alone
        { "inf", infinity },
        { "-infinity", -infinity },
        { "INFx", infinity },
        { "nan", quietNan },
        { "-NaN", quietNan },
        { "na", 0.0 },
        { "in", 0.0 },
        { repeated ('9', 400), infinity },
        { "1" + repeated ('0', 400) + "e-700", 0.0 },
        { "1" + repeated ('0', 400) + "e-690", 1.0e-290 },
    };

    for (const auto& c : cases)
    {
        const juce::String text (c.text);
        EXPECT_EQ (bitsOf (UntrustedNumber::read (text)), bitsOf (c.expected)) << c.text.substr (0, 80) << " read " << UntrustedNumber::read (text);
        EXPECT_EQ (bitsOf (UntrustedNumber::read (text)), bitsOf (text.getDoubleValue())) << c.text.substr (0, 80);
    }

    // What JUCE's reader makes of many digits: the first eighteen, the rest only a power of
    // ten, fraction digits after them dropped; a fraction's leading zeros count as digits.
    const std::string manyDigits[] = { "123456789012345678901234567890.123", "0.1234567890123456789012345", "0.0000000000000000000012345", "-98765432109876543210987654321e-15", repeated ('9', 5000), "7" + repeated ('1', 3000) + "e-2000" };

    for (const auto& text : manyDigits)
        EXPECT_EQ (bitsOf (UntrustedNumber::read (text)), bitsOf (juce::String (text).getDoubleValue())) << text.substr (0, 80);
}

// Exponents an int cannot hold: JUCE's reader must never see them. The value is what
// arithmetic says, however many integer digits come before.
TEST (UntrustedNumber, HugeExponentsGiveInfinityOrZero)
{
    struct Case
    {
        std::string text;
        double expected;
        std::string handedToJuce;
    };

    const Case cases[] = {
        { "0.1581e3880000000000000000002", infinity, "0.1581e310" },
        { "0.1581e-3880000000000000000000002", 0.0, "0.1581e-310" },
        { "  -7E+99999999999999999999 tail", -infinity, "-7e310" },
        { "-7e-99999999999999999999", -0.0, "-7e-310" },
        { "1e2147483648", infinity, "1e310" },
        { "1e-2147483649", 0.0, "1e-310" },
        { "0e99999999999", infinity, "0e310" },
        { "123456789012345678901234e-4294967296", 0.0, "123456789012345678901234e-316" },
        { "1" + repeated ('0', 400) + "e-" + repeated ('9', 30), 0.0, "1" + repeated ('0', 400) + "e-693" },
        { "1" + repeated ('0', 400) + "e" + repeated ('9', 30), infinity, "1" + repeated ('0', 400) + "e310" },
    };

    for (const auto& c : cases)
    {
        const juce::String text (c.text);
        EXPECT_EQ (bitsOf (UntrustedNumber::read (text)), bitsOf (c.expected)) << c.text.substr (0, 80);
        EXPECT_EQ (UntrustedNumber::boundedForm (text), juce::String (c.handedToJuce)) << c.text.substr (0, 80);
    }
}

// Random texts of the characters a number is made of, and random numbers in every form,
// with exponents short enough for JUCE's reader to take safely: both readers agree.
TEST (UntrustedNumber, RandomTextsReadAsJuceReadsThem)
{
    std::mt19937 random (20261214);
    const auto pick = [&random] (const std::string& from)
    { return from[random() % from.size()]; };
    const auto digits = [&] (int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += (random() % 3 == 0) ? '0' : pick ("0123456789");
        return s;
    };

    for (int round = 0; round < 100000; ++round)
    {
        std::string text;

        if (round % 2 == 0)
        {
            // At most nine characters: an exponent of at most eight digits.
            for (int n = (int) (random() % 10); --n >= 0;)
                text += pick (" \t+-.eE0123456789naifNAIx");
        }
        else
        {
            if (random() % 4 == 0)
                text += pick (" \t");
            if (random() % 3 == 0)
                text += pick ("+-");
            text += digits ((int) (random() % 25));
            if (random() % 2 == 0)
                text += "." + digits ((int) (random() % 25));

            if (random() % 3 != 0)
            {
                text += pick ("eE");
                if (random() % 2 == 0)
                    text += pick ("+-");
                text += digits ((int) (random() % 4 == 0 ? random() % 10 : random() % 4));
            }

            if (random() % 4 == 0)
                text += pick ("x.e +-"); // no digit: the exponent stays as short as drawn
        }

        const juce::String juceText (text);
        ASSERT_EQ (bitsOf (UntrustedNumber::read (juceText)), bitsOf (juceText.getDoubleValue())) << "'" << text << "'";
    }
}
