#include "misc/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace varnex {

namespace {
// A double's exact expansion never has more than 767 significant digits.
constexpr int exactPrecision = 770;
} // namespace

char DecimalDigits::digitAt(int index) const {
    if (index < 0 || index >= static_cast<int>(digits.size()))
        return '0';
    return digits[static_cast<std::size_t>(index)];
}

DecimalDigits exactDecimalDigits(double value) {
    DecimalDigits number;
    value = std::fabs(value);
    if (value == 0)
        return number;
    char buffer[exactPrecision + 32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, exactPrecision);
    const std::string text(buffer, result.ptr); // "d.ddd...e+XX"
    const std::size_t exponentMark = text.find('e');
    number.digits = text.substr(0, 1) + text.substr(2, exponentMark - 2);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    number.integerDigits = std::atoi(text.c_str() + exponentMark + 1) + 1;
    return number;
}

void roundHalfAwayFromZero(DecimalDigits& number, int keep) {
    if (number.isZero() || keep >= static_cast<int>(number.digits.size()))
        return;
    const bool roundUp = keep >= 0 && number.digitAt(keep) >= '5';
    if (keep <= 0) {
        number.digits = roundUp ? "1" : "";
        number.integerDigits = roundUp ? number.integerDigits + 1 : 0;
        return;
    }
    number.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9')
            number.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0)
            ++number.digits[static_cast<std::size_t>(i)];
        else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.integerDigits;
        }
    }
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

} // namespace varnex
