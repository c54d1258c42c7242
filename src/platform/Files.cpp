/*
 * Maps a path to the spelling of an existing directory entry and runs the existence tests on the
 * result. resolveCaseInsensitive scans the parent directory only when the exact spelling is
 * absent, and the two comparisons decide which entry matches and which of several wins. entryGone
 * stays apart and examines the literal path.
 */
#include "platform/Files.h"

#include "platform/AsciiCase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <cerrno>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace varnex {

// lstat(2) itself: it runs for every file a search reaches.
bool entryGone(const std::string& path) {
    struct stat status {};
    // Only these two errors show absence; another failure, such as denied access, gives false.
    return lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool equalsCaseInsensitive(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return toLowerAscii(x) == toLowerAscii(y);
           });
}

bool lessCaseInsensitive(std::string_view a, std::string_view b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return toLowerAscii(x) < toLowerAscii(y);
        });
    if (less || !equalsCaseInsensitive(a, b))
        return less;
    return a < b; // names differing only in case keep a fixed order
}

std::string resolveCaseInsensitive(const std::string& path) {
    std::error_code ec;
    // Links are not followed, so a dangling link with the exact spelling still wins.
    if (path.empty() || fs::symlink_status(path, ec).type() != fs::file_type::not_found)
        return path;
    const fs::path p(path);
    const std::string wanted = p.filename().string();
    if (wanted.empty())
        return path;
    fs::path dir = p.parent_path();
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec)
        return path;
    // Directory order is not fixed, so the smallest match is kept: of "Kestrum.ini" and
    // "kestrum.ini" the first is chosen, as 'K' sorts before 'k'.
    std::string best;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (equalsCaseInsensitive(name, wanted) &&
            (best.empty() || lessCaseInsensitive(name, best)))
            best = name;
    }
    if (best.empty())
        return path;
    // For a bare name dir is still empty, so the result gets no "./" in front.
    return (dir / best).string();
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    // A dangling link exists here, while the two tests below follow it and return false.
    return fs::symlink_status(resolveCaseInsensitive(path), ec).type() != fs::file_type::not_found;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(resolveCaseInsensitive(path), ec);
}

bool directoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(resolveCaseInsensitive(path), ec);
}

} // namespace varnex
