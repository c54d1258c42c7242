#pragma once
// Splitting a comma-separated setting into a list of reals or of texts.
//
// The text is walked once; each comma closes a field and moves to the next
// element, and the walk stops as soon as the element number passes count.
// The last field (possibly empty) is stored at the end of the text. Fields
// are not trimmed (a real's conversion skips blanks itself); elements past
// the last field keep their contents. Element 0 of the span is item 1.
//
// An empty text shows "Empty string", a count below 1 "Array count is less
// than one" (warning icon, the routine's name as title) and sets ErrorFlag.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varnex {

struct FailureReporter;
struct FileLocations;

// The fields are separated by the program's comma character (files.CommaChar).
void InitParseStringToReal(FailureReporter& failure, const FileLocations& files,
                           std::string_view text, std::int16_t count, std::span<float> values);
void InitParseStringToString(FailureReporter& failure, const FileLocations& files,
                             std::string_view text, std::int16_t count,
                             std::span<std::string> items);

} // namespace varnex
