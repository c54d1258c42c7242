#pragma once
// Table lookups and loose name comparison. "Blanks" are spaces: a tab is part
// of the text. Case is folded for the ASCII letters only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varnex {

struct FailureReporter;

// 1-based position of the first of the first `count` entries that equals
// text once both are trimmed and lower-cased; 0 when none does or count is 0
// or negative. table[0] is entry 1. A count larger than the table is a
// run-time failure titled "IPOS1" (0 with ErrorFlag set).
std::int16_t IPOS1(FailureReporter& failure, int count, std::string_view text,
                   std::span<const std::string> table);

// Trimmed, case-insensitive equality.
bool MiscStringsAreSame(std::string_view a, std::string_view b);

// Leading and trailing blanks (spaces) removed.
std::string TrimBlanks(std::string_view text);

} // namespace varnex
