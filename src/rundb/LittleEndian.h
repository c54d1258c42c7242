#pragma once
// Jet stores every number little-endian, whatever the machine reading it.

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

namespace varnex {

// The number of Unsigned's size stored at bytes.
template <typename Unsigned> Unsigned littleEndian(const unsigned char* bytes) {
    unsigned char ordered[sizeof(Unsigned)];
    std::memcpy(ordered, bytes, sizeof ordered);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(std::begin(ordered), std::end(ordered));
    return std::bit_cast<Unsigned>(ordered);
}

} // namespace varnex
