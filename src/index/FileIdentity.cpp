/*
 * Takes a file's identity from one stat() call without opening it; a directory, a device or a path
 * that stat() refuses gives nothing.
 */
#include "index/FileIdentity.h"

#include <sys/stat.h>

namespace varnex::index {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2'000'000'005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity{static_cast<std::int64_t>(status.st_dev),
                        static_cast<std::int64_t>(status.st_ino),
                        static_cast<std::int64_t>(status.st_size), nanoseconds(status.st_mtim),
                        nanoseconds(status.st_ctim)};
}

} // namespace varnex::index
