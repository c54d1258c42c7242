#pragma once
// Names (file and directory names, paths) as messages, the log, the status
// label and the terminal show them: one line, nothing a terminal or a log
// reader would act on, and every name told apart from every other.
//
// A backslash starts every escape: "\\" a backslash, "\n", "\r", "\t" and
// "\e" (escape) those control characters, "\xNN" (two lower-case hex digits)
// the byte NN: the other C0 control characters and DEL, bytes that are not
// UTF-8, and the UTF-8 bytes of the C1 controls (U+0080 to U+009F), of the
// line and paragraph separators (U+2028, U+2029) and of the marks that turn
// the writing direction (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069). Everything else, UTF-8 letters included, passes unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace varnex {

// The name as it is shown.
std::string escapedName(std::string_view name);

// A text that may carry a name raw (a failure's text, a message): escaped as
// a name is, but with its backslashes kept, so that a name already escaped
// in it passes unchanged.
std::string escapedControls(std::string_view text);

// The length of the valid UTF-8 sequence starting at text[i] (1 for an ASCII
// byte), or 0 when none starts there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

// Whether the whole text is valid UTF-8.
bool isValidUtf8(std::string_view text);

} // namespace varnex
