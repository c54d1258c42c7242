#include "search/DirectorySearch.h"

#include "failure/FailureReporter.h"
#include "platform/AsciiCase.h"
#include "platform/ErrnoText.h"
#include "platform/Files.h"
#include "platform/LongPaths.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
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

// Closes a directory descriptor however the walk of it ends; moves with the
// walk into a sub-directory's call.
class DirectoryFd {
  public:
    explicit DirectoryFd(int fd) : fd_(fd) {}
    ~DirectoryFd() { reset(); }
    DirectoryFd(DirectoryFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    DirectoryFd& operator=(DirectoryFd&&) = delete;
    DirectoryFd(const DirectoryFd&) = delete;
    DirectoryFd& operator=(const DirectoryFd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0)
            close(std::exchange(fd_, -1));
    }

  private:
    int fd_;
};

// The entries of the open directory without "." and "..", in case-insensitive
// name order; nothing when it cannot be read, and error says why. A symbolic
// link counts as what it points to, a dangling one as a file; or is left out.
std::optional<DirectoryListing> listDirectory(int dirFd, SymbolicLinks links, int& error) {
    DIR* stream = openDirectoryStream(dirFd);
    if (stream == nullptr) {
        error = errno;
        return std::nullopt;
    }
    DirectoryListing listing;
    for (;;) {
        errno = 0; // readdir's end and its failure differ only here
        const dirent* entry = readdir(stream);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            const bool follow = links == SymbolicLinks::Follow;
            const bool known = fstatat(dirfd(stream), entry->d_name, &status,
                                       follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
            if (!follow && (!known || S_ISLNK(status.st_mode)))
                continue;
            isDirectory = known && S_ISDIR(status.st_mode);
        }
        listing.entries.push_back({static_cast<std::uint32_t>(listing.names.size()),
                                   static_cast<std::uint32_t>(name.size()), isDirectory});
        listing.names += name;
    }
    closedir(stream);
    if (error != 0)
        return std::nullopt;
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

// Directories this deep and deeper are opened by path and closed before the
// walk descends, so that the walk holds at most this many descriptors however
// deep the tree: under a low descriptor limit a held descriptor per level
// would leave the deepest directories unread without a word.
constexpr int kHeldLevels = 16;

// File systems that show the state of the machine, not files: /proc alone
// leads through every process's working directory into the whole tree again.
bool isPseudoFileSystem(int dirFd) {
    struct statfs fileSystem {};
    if (fstatfs(dirFd, &fileSystem) != 0)
        return false;
    switch (static_cast<unsigned long>(fileSystem.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BPF_FS_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// /dev is an ordinary-looking tmpfs: known by being the file system mounted there.
// Looked up once: the walk asks for every directory it enters.
bool isDeviceDirectory(const struct stat& directory) {
    static const std::optional<dev_t> deviceFileSystem = []() -> std::optional<dev_t> {
        struct stat dev {};
        struct stat root {};
        if (stat("/dev", &dev) != 0 || stat("/", &root) != 0 || dev.st_dev == root.st_dev)
            return std::nullopt;
        return dev.st_dev;
    }();
    return deviceFileSystem && directory.st_dev == *deviceFileSystem;
}

void noteUnreadable(DirectorySearchParameters& parameters, const std::string& path, int error) {
    parameters.Unreadable.push_back({path, errnoText(error)});
}

// A sub-directory gone, or replaced by a file or (not following) by a link,
// since its parent was listed is no longer part of the tree: nothing to tell.
bool leftTheTree(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

// Walks the open directory dir, whose path is parameters.Path, and takes
// over its descriptor. Each sub-directory is opened from its parent's
// descriptor, so no path length limits the walk, down to kHeldLevels; below
// that by its path (of any length), after the parent's descriptor is closed.
void walkDirectory(FailureReporter& failure, DirectorySearchParameters& parameters, DirectoryFd dir,
                   int depth, PathList& files) {
    runRoutine(failure, "DirectorySearchForFilesArray", [&] {
        const std::string path = DirectoryQualifyPath(parameters.Path);
        // A directory reached again (through a symbolic link) is not walked
        // again; this also ends a link loop.
        struct stat status {};
        if (fstat(dir.get(), &status) != 0 || !S_ISDIR(status.st_mode))
            return;
        if (isPseudoFileSystem(dir.get()) || isDeviceDirectory(status))
            return;
        const auto key = std::make_pair(static_cast<std::uint64_t>(status.st_dev),
                                        static_cast<std::uint64_t>(status.st_ino));
        if (!parameters.Visited.insert(key).second)
            return;
        int error = 0;
        const auto listing = listDirectory(dir.get(), parameters.Links, error);
        if (!listing) {
            noteUnreadable(parameters, parameters.Path, error);
            return;
        }

        DirectoryGetFileInformation(failure, parameters, *listing, files);
        if (parameters.Full || !parameters.Recurse)
            return;
        const bool holdParent = depth < kHeldLevels;
        if (!holdParent)
            dir.reset();
        for (const DirectoryEntry& entry : listing->entries) {
            if (!entry.isDirectory)
                continue;
            const std::string name(listing->name(entry));
            // Not following: a directory replaced by a link since it was listed is not entered.
            const int flags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC |
                              (parameters.Links == SymbolicLinks::Follow ? 0 : O_NOFOLLOW);
            DirectoryFd sub(holdParent ? openat(dir.get(), name.c_str(), flags)
                                       : openAnyLength(path + name, flags));
            if (sub.get() < 0) { // contributes nothing
                if (const int openError = errno; !leftTheTree(openError))
                    noteUnreadable(parameters, path + name, openError);
                continue;
            }
            parameters.Path = path + name;
            walkDirectory(failure, parameters, std::move(sub), depth + 1, files);
            if (parameters.Full)
                return;
        }
    });
}

} // namespace

void DirectorySearchForFilesArray(FailureReporter& failure, DirectorySearchParameters& parameters,
                                  PathList& files) {
    DirectoryFd dir(
        openAnyLength(DirectoryQualifyPath(parameters.Path), O_RDONLY | O_DIRECTORY | O_NONBLOCK));
    if (dir.get() >= 0)
        walkDirectory(failure, parameters, std::move(dir), 0, files);
    else
        noteUnreadable(parameters, parameters.Path, errno);
}

void DirectorySearch(FailureReporter& failure, const std::string& pattern, const std::string& path,
                     bool recurse, PathList& files, SymbolicLinks links,
                     std::vector<UnreadableDirectory>* unreadable) {
    runRoutine(failure, "DirectorySearch", [&] {
        DirectorySearchParameters parameters;
        parameters.Recurse = recurse;
        parameters.Links = links;
        parameters.Path = path;
        parameters.Pattern = pattern;
        files.clear();
        {
            BusyPointer busy(failure.ui);
            DirectorySearchForFilesArray(failure, parameters, files);
        }
        if (unreadable)
            *unreadable = std::move(parameters.Unreadable);
        // Too many files: the message is shown; the search must not go on
        // with a list cut short.
        failure.ErrorFlag = parameters.Full;
    });
}

} // namespace varnex
