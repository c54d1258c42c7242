#include "rundb/LibraryOutput.h"

#include <array>

namespace varnex {

namespace {

// Lines the library prints without having skipped anything: notes about
// deprecated calls and about options in MDBOPTS (which is cleared before
// any file is opened, so they should never appear).
constexpr std::array<std::string_view, 7> HarmlessStarts = {
    "mdb_init() is DEPRECATED",
    "mdb_exit() is DEPRECATED",
    "The 'use_index' argument was supplied to MDBOPTS",
    "To enable indexes, you will need to download libmswstr",
    "To suppress this warning, run the program again",
    "The 'no_memo' argument was supplied to MDBOPTS",
    "Note that the 'use_index' feature",
};

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool isHarmless(std::string_view line) {
    for (std::string_view start : HarmlessStarts)
        if (line.starts_with(start))
            return true;
    return false;
}

std::string shown(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    std::string text(line);
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return text;
}

} // namespace

LibraryOutputVerdict ClassifyLibraryOutput(std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!isBlank(line) && !isHarmless(line))
            return {true, shown(line)};
    }
    return {};
}

} // namespace varnex
