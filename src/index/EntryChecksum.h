#pragma once
// The checksum over one entry of the index: damage inside a row, which
// SQLite's own checks cannot see, shows as a checksum that does not hold.

#include "index/FileIdentity.h"

#include <cstdint>
#include <string_view>

namespace varnex::index {

struct EntryFields {
    std::string_view path;
    FileIdentity identity;
    std::int64_t rules = 0;
    std::int64_t runDatabase = 0;
    std::int64_t rows = 0;
    std::string_view answer;
};

// A 64-bit hash over every field, each number as its eight bytes and each
// text after its length, so that no two entries run into each other.
std::int64_t entryChecksum(const EntryFields& fields);

} // namespace varnex::index
