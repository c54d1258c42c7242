#pragma once
// The exact decimal expansion of a double, for the numeric patterns: rounding
// on these digits judges a tie on the value actually stored, never on a
// shortened decimal form of it.

#include <string>

namespace varnex {

struct DecimalDigits {
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string digits;
    // How many of the digits stand before the point (may be negative or
    // exceed digits.size()): 123.45 is {"12345", 3}, 0.05 is {"5", -1}.
    int integerDigits = 0;

    bool isZero() const { return digits.empty(); }
    // The digit at a position counted from the first significant one; '0' beyond the ends.
    char digitAt(int index) const;
};

// |value| of a finite double, exactly.
DecimalDigits exactDecimalDigits(double value);

// Keeps `keep` significant digits, a half going away from zero; a carry may
// add a leading digit ("999" kept to 2 becomes "1" with one more integer digit).
void roundHalfAwayFromZero(DecimalDigits& number, int keep);

// |value| of a finite double rounded to `decimals` places after the point, a
// half going away from zero, judged on the exact stored value: the same as
// rounding exactDecimalDigits(value) there, without writing out every digit.
DecimalDigits roundedDecimalDigits(double value, int decimals);

} // namespace varnex
