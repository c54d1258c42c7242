#include "search/DirectorySearch.h"

#include "failure/FailureReporter.h"
#include "platform/AsciiCase.h"
#include "platform/Files.h"
#include "platform/LongPaths.h"

#include <algorithm>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// Restores the normal pointer however the walk ends.
class BusyPointer {
  public:
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusyPointer(true); }
    ~BusyPointer() { ui_.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

  private:
    UserInterface& ui_;
};

// Closes a directory descriptor however the walk of it ends.
class DirectoryFd {
  public:
    explicit DirectoryFd(int fd) : fd_(fd) {}
    ~DirectoryFd() {
        if (fd_ >= 0)
            close(fd_);
    }
    DirectoryFd(const DirectoryFd&) = delete;
    DirectoryFd& operator=(const DirectoryFd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// The entries of the open directory without "." and "..", in case-insensitive
// name order; nothing when it cannot be read. A symbolic link counts as what
// it points to; a dangling one as a file.
std::optional<DirectoryListing> listDirectory(int dirFd) {
    DIR* stream = openDirectoryStream(dirFd);
    if (stream == nullptr)
        return std::nullopt;
    DirectoryListing listing;
    while (const dirent* entry = readdir(stream)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            isDirectory =
                fstatat(dirfd(stream), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        listing.entries.push_back({static_cast<std::uint32_t>(listing.names.size()),
                                   static_cast<std::uint32_t>(name.size()), isDirectory});
        listing.names += name;
    }
    closedir(stream);
    std::sort(listing.entries.begin(), listing.entries.end(),
              [&listing](const DirectoryEntry& a, const DirectoryEntry& b) {
                  return lessCaseInsensitive(listing.name(a), listing.name(b));
              });
    return listing;
}

bool matchFrom(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    std::size_t starPattern = std::string::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || toLowerAscii(pattern[p]) == toLowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool DirectoryNameMatches(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*") // every name, with or without a dot, as the suite expects
        return true;
    return matchFrom(name, 0, pattern, 0);
}

std::string DirectoryQualifyPath(const std::string& path) {
    if (path.empty() || path.back() != '/')
        return path + '/';
    return path;
}

void DirectoryGetFileInformation(FailureReporter& failure, DirectorySearchParameters& parameters,
                                 const DirectoryListing& listing, PathList& files) {
    runRoutine(failure, "DirectoryGetFileInformation", [&] {
        const std::string dir = DirectoryQualifyPath(parameters.Path);
        const auto matches = [&](const DirectoryEntry& entry) {
            return !entry.isDirectory &&
                   DirectoryNameMatches(std::string(listing.name(entry)), parameters.Pattern);
        };
        // Room for this directory's files at once: growing by doubling would
        // leave a large directory's list with up to twice the memory it needs.
        std::size_t count = 0;
        std::size_t bytes = 0;
        for (const DirectoryEntry& entry : listing.entries)
            if (matches(entry)) {
                ++count;
                bytes += dir.size() + listing.name(entry).size();
            }
        files.reserve(count, bytes);
        for (const DirectoryEntry& entry : listing.entries) {
            if (!matches(entry))
                continue;
            if (static_cast<std::int64_t>(files.size()) >= parameters.Capacity) {
                parameters.Full = true;
                throw RuntimeFailure("More than " + std::to_string(parameters.Capacity) +
                                     " files match " + parameters.Pattern +
                                     "; choose a directory that holds fewer");
            }
            files.push_back(dir + std::string(listing.name(entry)));
        }
    });
}

namespace {

// Walks the open directory dirFd, whose path is parameters.Path. Each
// sub-directory is opened from its parent's descriptor, so no path length
// limits the walk.
void walkDirectory(FailureReporter& failure, DirectorySearchParameters& parameters, int dirFd,
                   PathList& files) {
    runRoutine(failure, "DirectorySearchForFilesArray", [&] {
        const std::string dir = DirectoryQualifyPath(parameters.Path);
        // A directory reached again (through a symbolic link) is not walked
        // again; this also ends a link loop.
        struct stat status {};
        if (fstat(dirFd, &status) != 0 || !S_ISDIR(status.st_mode))
            return;
        const auto key = std::make_pair(static_cast<std::uint64_t>(status.st_dev),
                                        static_cast<std::uint64_t>(status.st_ino));
        if (!parameters.Visited.insert(key).second)
            return;
        const auto listing = listDirectory(dirFd);
        if (!listing)
            return;

        DirectoryGetFileInformation(failure, parameters, *listing, files);
        if (parameters.Full || !parameters.Recurse)
            return;
        for (const DirectoryEntry& entry : listing->entries) {
            if (!entry.isDirectory)
                continue;
            const std::string name(listing->name(entry));
            const DirectoryFd sub(
                openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
            if (sub.get() < 0)
                continue; // cannot be read: contributes nothing
            parameters.Path = dir + name;
            walkDirectory(failure, parameters, sub.get(), files);
            if (parameters.Full)
                return;
        }
    });
}

} // namespace

void DirectorySearchForFilesArray(FailureReporter& failure, DirectorySearchParameters& parameters,
                                  PathList& files) {
    const DirectoryFd dir(
        openAnyLength(DirectoryQualifyPath(parameters.Path), O_RDONLY | O_DIRECTORY | O_NONBLOCK));
    if (dir.get() >= 0)
        walkDirectory(failure, parameters, dir.get(), files);
}

void DirectorySearch(FailureReporter& failure, const std::string& pattern, const std::string& path,
                     bool recurse, PathList& files) {
    runRoutine(failure, "DirectorySearch", [&] {
        DirectorySearchParameters parameters;
        parameters.Recurse = recurse;
        parameters.Path = path;
        parameters.Pattern = pattern;
        files.clear();
        {
            BusyPointer busy(failure.ui);
            DirectorySearchForFilesArray(failure, parameters, files);
        }
        // Too many files: the message is shown; the search must not go on
        // with a list cut short.
        failure.ErrorFlag = parameters.Full;
    });
}

} // namespace varnex
