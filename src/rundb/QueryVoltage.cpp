#include "rundb/QueryVoltage.h"

#include <charconv>

namespace varnex {

namespace {

// The voltage as the search statement writes it: at most seven significant digits.
double voltageInStatement(float keV) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(keV),
                                   std::chars_format::general, 7)
                         .ptr;
    double value = 0;
    std::from_chars(digits, end, value);
    return value;
}

} // namespace

// A voltage stored in single precision compares in single precision: the
// stored 15.1 is the 32-bit value nearest 15.1, which a comparison in double
// precision would find different from 15.1.
bool queryVoltageMatches(double stored, bool storedAsSingle, float wanted) {
    const double keV = voltageInStatement(wanted);
    if (storedAsSingle)
        return static_cast<float>(stored) == static_cast<float>(keV);
    return stored == keV;
}

} // namespace varnex
