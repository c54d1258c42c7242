/*
 * Hands short paths straight to the kernel and walks longer ones directory by directory, so that
 * the final system call gets only the last component. openAnyLength and statAnyLength both go
 * through openParent, and Parent closes the directory it holds once their call is done.
 */
#include "platform/LongPaths.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace varnex {

namespace {

// The directory that holds the last component of path, opened for openat, and
// that component; a path short enough is left to the kernel (dirFd AT_FDCWD).
struct Parent {
    int dirFd = AT_FDCWD;
    std::string last;
    // Set only when openParent opened dirFd itself; AT_FDCWD is no descriptor to close.
    bool owned = false;
    ~Parent() {
        if (owned)
            close(dirFd);
    }
};

bool openParent(const std::string& path, Parent& parent) {
    // PATH_MAX counts the terminating null, so a path of exactly that many bytes is already too
    // long.
    if (path.size() < PATH_MAX) {
        parent.last = path;
        return true;
    }
    const bool absolute = path.front() == '/';
    int dirFd = open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    std::size_t at = absolute ? 1 : 0;
    for (std::size_t slash; (slash = path.find('/', at)) != std::string::npos; at = slash + 1) {
        if (slash == at)
            continue; // "//"
        const std::string component = path.substr(at, slash - at);
        const int next = openat(dirFd, component.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // close may overwrite errno, so the value from openat is saved first.
        const int error = errno;
        close(dirFd);
        if (next < 0) {
            errno = error;
            return false;
        }
        dirFd = next;
    }
    parent.dirFd = dirFd;
    parent.owned = true;
    // After a trailing "/" no name is left, and "." stands for the directory just opened.
    parent.last = at < path.size() ? path.substr(at) : std::string(1, '.');
    return true;
}

} // namespace

int openAnyLength(const std::string& path, int flags) {
    Parent parent;
    if (!openParent(path, parent))
        return -1;
    return openat(parent.dirFd, parent.last.c_str(), flags | O_CLOEXEC);
}

int statAnyLength(const std::string& path, struct stat& status) {
    Parent parent;
    if (!openParent(path, parent))
        return -1;
    return fstatat(parent.dirFd, parent.last.c_str(), &status, 0);
}

DIR* openDirectoryStream(int dirFd) {
    const int own = dup(dirFd); // fdopendir takes the descriptor over
    if (own < 0)
        return nullptr;
    DIR* stream = fdopendir(own);
    if (stream == nullptr) {
        close(own);
        return nullptr;
    }
    // The duplicate shares its read position with dirFd; without the rewind a second listing would
    // start where an earlier one stopped.
    rewinddir(stream);
    return stream;
}

} // namespace varnex
