#pragma once

#include <optional>
#include <string>

/** A decimal number held exactly, as a whole number of digits times a power of ten.

    A value typed in units (in the editor, a host's field or a preset description) must lead
    back to its normalised value bit for bit. Near a range minimum that is not zero, double precision
    cannot hold "minimum plus a tiny offset" (20 Hz plus 1e-80 Hz is 20 Hz in a double),
    so the offset is taken from the written digits exactly and only then rounded. */
class ExactDecimal
{
public:
    ExactDecimal() = default;

    /** Reads a number at the start of text: an optional sign, digits with an optional
        decimal point, an optional exponent ("e-5"). end receives the position after it.
        Empty when there is no number, or its exponent is beyond +-9999. */
    static std::optional<ExactDecimal> read (const std::string& text, size_t& end);

    /** The shortest decimal that reads back as this double. */
    static ExactDecimal ofDouble (double value);
    /** The double rounded to this many significant digits. */
    static ExactDecimal ofDouble (double value, int significantDigits);

    /** This number times 10^power, still exact ("2.5" in kHz is 2500 Hz). */
    ExactDecimal timesPowerOfTen (int power) const;

    ExactDecimal operator+ (const ExactDecimal& other) const;
    ExactDecimal operator- (const ExactDecimal& other) const;

    /** -1, 0 or 1. */
    int sign() const noexcept;

    /** The nearest double (correctly rounded). */
    double toDouble() const;

    /** Plain digits with a decimal point where needed, never an exponent: "-69.5", "20". */
    std::string toPlainText() const;

private:
    ExactDecimal negated() const;
    void normalise();

    bool negative = false;
    std::string digits; // magnitude, most significant first, no leading zeros; empty for zero
    int exponent = 0;
};
