/*
 * Exact decimal arithmetic on strings of digits: numbers are read from text or from a double's
 * text, added and subtracted on magnitudes aligned to a common exponent, and turned back into a
 * double or plain text. Every result passes through normalise, which keeps one form per value, so
 * equal values have equal fields.
 */
#include "ExactDecimal.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{
// Checked after each exponent digit, so the running value in a long stays small however many
// digits are typed.
constexpr int maxExponent = 9999;

bool isDigit (char c) { return c >= '0' && c <= '9'; }

/** Compares two magnitudes written without leading zeros. */
int compareMagnitudes (const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;

    // Of equal lengths, string order is numeric order.
    return a.compare (b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Adds from the last digit with a carry, running past the longer input while a carry is left: "95"
// + "7" gives 2 carry 1, 0 carry 1, then 1, reversed to "102".
std::string addMagnitudes (const std::string& a, const std::string& b)
{
    std::string sum;
    int carry = 0;

    for (size_t i = 0; i < std::max (a.size(), b.size()) || carry != 0; ++i)
    {
        int d = carry;
        d += i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        d += i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        sum.push_back ((char) ('0' + d % 10));
        carry = d / 10;
    }

    std::reverse (sum.begin(), sum.end());
    return sum;
}

/** a - b for a >= b. */
std::string subtractMagnitudes (const std::string& a, const std::string& b)
{
    // Can leave leading zeros for normalise to strip: "100" - "1" gives "099".
    std::string difference;
    int borrow = 0;

    for (size_t i = 0; i < a.size(); ++i)
    {
        int d = a[a.size() - 1 - i] - '0' - borrow;
        d -= i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        borrow = d < 0 ? 1 : 0;
        difference.push_back ((char) ('0' + d + 10 * borrow));
    }

    std::reverse (difference.begin(), difference.end());
    return difference;
}
} // namespace

// Digits before and after the point form one whole number and each fraction digit lowers the
// exponent: "-2.50e1" gives 250 with exponent 1 - 2 = -1, normalised to 25 with exponent 0,
// negative.
std::optional<ExactDecimal> ExactDecimal::read (const std::string& text, size_t& end)
{
    size_t i = 0;
    ExactDecimal result;

    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        result.negative = text[i++] == '-';

    int fractionDigits = 0;
    bool anyDigit = false;

    for (; i < text.size() && isDigit (text[i]); ++i, anyDigit = true)
        result.digits.push_back (text[i]);

    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit (text[i]); ++i, ++fractionDigits, anyDigit = true)
            result.digits.push_back (text[i]);

    if (! anyDigit)
        return std::nullopt;

    long exponent = 0;

    // An e without digits after it is not part of the number: "5e" reads 5 with end at 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        size_t j = i + 1;
        bool negativeExponent = false;

        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';

        if (j < text.size() && isDigit (text[j]))
        {
            for (; j < text.size() && isDigit (text[j]); ++j)
            {
                exponent = exponent * 10 + (text[j] - '0');

                if (exponent > maxExponent)
                    return std::nullopt;
            }

            exponent = negativeExponent ? -exponent : exponent;
            i = j;
        }
    }

    end = i;
    result.exponent = (int) exponent - fractionDigits;
    result.normalise();
    return result;
}

ExactDecimal ExactDecimal::ofDouble (double value)
{
    char text[64];
    // Infinity and NaN come out without digits, so read fails and the result is zero.
    const auto written = std::to_chars (text, text + sizeof (text), value);
    size_t end = 0;
    return read (std::string (text, written.ptr), end).value_or (ExactDecimal());
}

ExactDecimal ExactDecimal::ofDouble (double value, int significantDigits)
{
    char text[64];
    // Scientific precision counts digits after the point, hence one less: 0.123456 at 3 digits
    // gives "1.23e-01", read as 123 with exponent -3.
    const auto written = std::to_chars (text, text + sizeof (text), value, std::chars_format::scientific, std::clamp (significantDigits, 1, 17) - 1);
    size_t end = 0;
    return read (std::string (text, written.ptr), end).value_or (ExactDecimal());
}

ExactDecimal ExactDecimal::operator+ (const ExactDecimal& other) const
{
    // Appending zeros lowers the larger exponent to the smaller so both magnitudes count the same
    // unit: 1.5 + 2 aligns 15 and 20 at exponent -1 for 35, that is 3.5.
    const int common = std::min (exponent, other.exponent);
    const auto a = digits + std::string ((size_t) (exponent - common), '0');
    const auto b = other.digits + std::string ((size_t) (other.exponent - common), '0');
    ExactDecimal sum;
    sum.exponent = common;

    // With opposite signs the smaller magnitude is subtracted from the larger, whose sign the sum
    // keeps; equal magnitudes give zeros, which normalise makes a positive zero.
    if (negative == other.negative)
    {
        sum.digits = addMagnitudes (a, b);
        sum.negative = negative;
    }
    else if (compareMagnitudes (a, b) >= 0)
    {
        sum.digits = subtractMagnitudes (a, b);
        sum.negative = negative;
    }
    else
    {
        sum.digits = subtractMagnitudes (b, a);
        sum.negative = other.negative;
    }

    sum.normalise();
    return sum;
}

ExactDecimal ExactDecimal::timesPowerOfTen (int power) const
{
    auto result = *this;

    // Zero keeps exponent 0, the one form normalise gives it.
    if (! digits.empty())
        result.exponent += power;

    return result;
}

ExactDecimal ExactDecimal::operator- (const ExactDecimal& other) const { return *this + other.negated(); }

ExactDecimal ExactDecimal::negated() const
{
    auto result = *this;
    // Zero stays non-negative.
    result.negative = ! negative && ! digits.empty();
    return result;
}

int ExactDecimal::sign() const noexcept { return digits.empty() ? 0 : (negative ? -1 : 1); }

double ExactDecimal::toDouble() const
{
    if (digits.empty())
        return 0.0;

    // from_chars rounds the digits-and-exponent text once, so nothing is lost before that
    // rounding.
    const auto text = digits + "e" + std::to_string (exponent);
    double value = 0.0;
    const auto result = std::from_chars (text.data(), text.data() + text.size(), value);

    // Beyond the range of doubles: a huge number is infinite, a tiny one rounds to zero.
    if (result.ec == std::errc::result_out_of_range)
        value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;

    return negative ? -value : value;
}

std::string ExactDecimal::toPlainText() const
{
    if (digits.empty())
        return "0";

    std::string text;

    if (exponent >= 0)
    {
        text = digits + std::string ((size_t) exponent, '0');
    }
    else
    {
        const auto fraction = (size_t) -exponent;
        // Pads with zeros so a digit stands before the point: 5 with exponent -3 becomes "0005",
        // then "0.005".
        const auto padded = fraction >= digits.size() ? std::string (fraction - digits.size() + 1, '0') + digits : digits;
        text = padded.substr (0, padded.size() - fraction) + "." + padded.substr (padded.size() - fraction);
    }

    return negative ? "-" + text : text;
}

void ExactDecimal::normalise()
{
    const auto first = digits.find_first_not_of ('0');

    if (first == std::string::npos)
    {
        *this = ExactDecimal();
        return;
    }

    digits.erase (0, first);

    // Trailing zeros move into the exponent; the loop ends because a nonzero digit remains.
    while (digits.back() == '0')
    {
        digits.pop_back();
        ++exponent;
    }
}
