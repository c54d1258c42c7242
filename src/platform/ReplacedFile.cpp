#include "platform/ReplacedFile.h"

#include "platform/ErrnoText.h"
#include "platform/EscapedText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// As many links as the system follows before it calls the path a loop.
constexpr int kMaxLinks = 40;
// The temporary file's name around the target's: "." before, ".XXXXXX" after.
constexpr char kTemporaryPrefix[] = ".";
constexpr char kTemporarySuffix[] = ".XXXXXX";

// Writes every byte, going on after a signal or a short write; false with
// errno set when the system refuses.
bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO; // no progress and no reason: never ends otherwise
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path after every symbolic link it ends in: the file that writing
// through the link reaches. A link to nothing yet gives the new file's path.
std::optional<std::string> followLinks(std::string path) {
    for (int links = 0;; ++links) {
        struct stat entry;
        if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return path;
        if (links == kMaxLinks) {
            errno = ELOOP;
            return std::nullopt;
        }
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) == sizeof target) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        const std::string_view next(target, static_cast<std::size_t>(length));
        path = next.starts_with('/') ? std::string(next) : directoryOf(path).append(next);
    }
}

// The process's umask. /proc tells it without changing it: umask() only
// reads it by setting it, which another thread could see for that moment.
mode_t creationMask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

// The template mkostemp fills in: ".<name>.XXXXXX" in the target's directory,
// the name cut so that the whole stays a valid file name.
std::string temporaryTemplate(const std::string& target) {
    const std::string directory = directoryOf(target);
    const std::size_t room =
        NAME_MAX - (sizeof kTemporaryPrefix - 1) - (sizeof kTemporarySuffix - 1);
    return directory + kTemporaryPrefix + target.substr(directory.size(), room) + kTemporarySuffix;
}

// A device or FIFO: its writer writes into it as into a pipe.
std::string writeStream(const std::string& path, std::string_view contents) {
    int descriptor;
    do
        descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    while (descriptor < 0 && errno == EINTR); // a FIFO waits for its reader
    if (descriptor < 0)
        return errnoText(errno);
    if (!writeAll(descriptor, contents)) {
        const int error = errno;
        close(descriptor);
        return errnoText(error);
    }
    return close(descriptor) == 0 ? std::string() : errnoText(errno);
}

// The temporary file written, synced and renamed over target.
std::string writeAndRename(const std::string& target, mode_t mode, std::string_view contents) {
    std::string temporary = temporaryTemplate(target);
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return errnoText(errno);
    // mkostemp gives 0600. A file system without Unix permissions (FAT)
    // refuses the change and keeps its own: the file is written all the same.
    (void)fchmod(descriptor, mode);
    if (!writeAll(descriptor, contents) || fsync(descriptor) != 0) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        return errnoText(error);
    }
    if (close(descriptor) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return errnoText(error);
    }
    // The rename itself reaches the disk with the directory. It is done: a
    // failure here would only mean that a crash could still undo it.
    const std::string directory = directoryOf(target);
    if (const int held =
            open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        held >= 0) {
        fsync(held);
        close(held);
    }
    return {};
}

} // namespace

std::string replaceFile(const std::string& path, std::string_view contents) {
    struct stat existing;
    const bool exists = stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return writeStream(path, contents);
    const std::optional<std::string> target = followLinks(path);
    if (!target)
        return errnoText(errno);
    const mode_t mode = exists ? existing.st_mode & 0777 : 0666 & ~creationMask();
    return writeAndRename(*target, mode, contents);
}

std::string replaceProblem(const std::string& path) {
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode))
            return errnoText(EISDIR);
        return access(path.c_str(), W_OK) == 0 ? std::string() : errnoText(errno);
    }
    const std::optional<std::string> target = followLinks(path);
    if (!target)
        return errnoText(errno);
    // The temporary file replaceFile would write, made and taken away again.
    std::string temporary = temporaryTemplate(*target);
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return errnoText(errno);
    close(descriptor);
    unlink(temporary.c_str());
    return {};
}

std::string cannotWrite(std::string_view path, std::string_view reason) {
    return "cannot write " + escapedName(path) + ": " + std::string(reason);
}

} // namespace varnex
