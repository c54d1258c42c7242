#pragma once
// Letter case of the ASCII letters only, whatever the locale: the suite's
// names compare this way, and bytes of other encodings pass unchanged.

#include <string>
#include <string_view>

namespace varnex {

constexpr char toLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char toUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string toLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = toLowerAscii(c);
    return result;
}

inline std::string toUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = toUpperAscii(c);
    return result;
}

} // namespace varnex
