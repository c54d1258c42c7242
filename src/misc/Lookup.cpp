/*
 * Compares names loosely and finds them in tables. The table search and the equality test send
 * their texts through the same trimming and lower-casing, so they agree on what counts as equal.
 */
#include "misc/Lookup.h"

#include "failure/FailureReporter.h"
#include "platform/AsciiCase.h"

namespace varnex {

namespace {

std::string trimmedLowerCase(std::string_view text) {
    return toLowerAscii(TrimBlanks(text));
}

} // namespace

std::int16_t IPOS1(FailureReporter& failure, int count, std::string_view text,
                   std::span<const std::string> table) {
    std::int16_t position = 0;
    runRoutine(failure, "IPOS1", [&] {
        if (count <= 0)
            return;
        if (static_cast<std::size_t>(count) > table.size())
            throw RuntimeFailure("Subscript out of range");
        // A blank text becomes empty here and so matches the first blank entry among those
        // searched.
        const std::string wanted = trimmedLowerCase(text);
        for (int i = 0; i < count; ++i) {
            if (trimmedLowerCase(table[static_cast<std::size_t>(i)]) == wanted) {
                position = static_cast<std::int16_t>(i + 1);
                return;
            }
        }
    });
    // With ErrorFlag set the result is 0, whatever position holds.
    return failure.ErrorFlag ? 0 : position;
}

bool MiscStringsAreSame(std::string_view a, std::string_view b) {
    // Lower case serves as well as upper case for an equality test of ASCII letters.
    return trimmedLowerCase(a) == trimmedLowerCase(b);
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return "";
    // "  ab " has its first letter at 2 and its last at 3, so 3 - 2 + 1 = 2 characters are kept.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

} // namespace varnex
