#pragma once
// A number as fixed-point text for a reader of the drift's tables.

#include <charconv>
#include <string>

namespace varnex::drift {

// With a point whatever the locale (a desktop program takes the user's).
inline std::string fixedText(double value, int decimals) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace varnex::drift
