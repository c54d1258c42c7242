#include "rundb/LockFileNames.h"

#include "platform/AsciiCase.h"
#include "platform/LongPaths.h"

#include <chrono>
#include <map>
#include <mutex>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// A listing younger than this may have missed a change made in the same tick
// of the file system's clock, which leaves the modification time unchanged.
constexpr auto ClockTick = std::chrono::milliseconds(20);
// Directories remembered at most; the oldest are forgotten together.
constexpr std::size_t CacheLimit = 4096;

std::string lowered(std::string name) {
    for (char& c : name)
        c = toLowerAscii(c);
    return name;
}

bool endsInLdb(const std::string& lower) {
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ldb") == 0;
}

struct Listing {
    timespec modified{};
    // Lower-case name -> the names as listed (several may differ in case only).
    std::multimap<std::string, std::string> lockFiles;
};

using DirectoryKey = std::pair<dev_t, ino_t>;

std::optional<Listing> list(int dirFd, const timespec& modified) {
    DIR* stream = openDirectoryStream(dirFd);
    if (stream == nullptr)
        return std::nullopt;
    Listing listing;
    listing.modified = modified;
    while (const dirent* entry = readdir(stream)) {
        std::string lower = lowered(entry->d_name);
        if (endsInLdb(lower))
            listing.lockFiles.emplace(std::move(lower), entry->d_name);
    }
    closedir(stream);
    return listing;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether the modification time lies so close to now that a change within
// the same clock tick could still follow unnoticed.
bool tooRecent(const timespec& modified) {
    const auto since =
        std::chrono::system_clock::now().time_since_epoch() -
        (std::chrono::seconds(modified.tv_sec) + std::chrono::nanoseconds(modified.tv_nsec));
    return since < ClockTick;
}

} // namespace

std::optional<std::vector<std::string>> lockFilesNamed(int dirFd, const std::string& wanted) {
    static std::mutex guard;
    static std::map<DirectoryKey, Listing> cache;

    struct stat status {};
    if (fstat(dirFd, &status) != 0)
        return std::nullopt;
    const DirectoryKey key{status.st_dev, status.st_ino};
    const std::lock_guard lock(guard);
    auto found = cache.find(key);
    if (found == cache.end() || !sameTime(found->second.modified, status.st_mtim) ||
        tooRecent(status.st_mtim)) {
        auto listing = list(dirFd, status.st_mtim);
        if (!listing)
            return std::nullopt;
        if (cache.size() >= CacheLimit)
            cache.clear();
        found = cache.insert_or_assign(key, std::move(*listing)).first;
    }
    std::vector<std::string> names;
    const auto [first, last] = found->second.lockFiles.equal_range(lowered(wanted));
    for (auto it = first; it != last; ++it)
        names.push_back(it->second);
    return names;
}

} // namespace varnex
