#include "rundb/LockFileCheck.h"

#include "platform/EscapedText.h"
#include "platform/LongPaths.h"
#include "platform/RuntimeFailure.h"
#include "rundb/LockFileNames.h"
#include "rundb/MdbFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnex {

namespace {

// Jet marks every user of a shared database by locking one byte of this
// range of the ".ldb" lock file beside it; a lock file in which none of them
// is locked was left behind by a program that ended without removing it.
constexpr off_t UserLockFirst = 0x10000001;
constexpr off_t UserLockLast = 0x100000FF;

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lockFileName(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".ldb";
}

bool userLockHeld(const std::string& path, int dirFd, const char* name) {
    struct stat status {};
    if (fstatat(dirFd, name, &status, 0) != 0 || !S_ISREG(status.st_mode))
        return false; // gone meanwhile, or not a lock file at all
    const int fd = openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return false;
        throw RuntimeFailure(escapedName(path) + ": its lock file " + escapedName(name) +
                             " cannot be checked: " + std::strerror(error));
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = UserLockFirst;
    lock.l_len = UserLockLast - UserLockFirst + 1;
    const int result = fcntl(fd, F_OFD_GETLK, &lock);
    const int error = errno;
    close(fd);
    if (result != 0)
        throw RuntimeFailure(escapedName(path) + ": its lock file " + escapedName(name) +
                             " cannot be checked: " + std::strerror(error));
    return lock.l_type != F_UNLCK;
}

// Whether a program holds the database at path open, looked up in its
// directory dirFd (opened for reading, or -1 when it cannot be).
bool inUseIn(const std::string& path, const std::string& dir, int dirFd) {
    const std::string wanted = lockFileName(path);
    const auto candidates = dirFd >= 0 ? lockFilesNamed(dirFd, wanted) : std::nullopt;
    if (candidates) {
        bool held = false;
        for (const std::string& name : *candidates)
            held = held || userLockHeld(path, dirFd, name.c_str());
        return held;
    }
    // The directory cannot be listed: look for the usual spelling only.
    if (dirFd >= 0)
        return userLockHeld(path, dirFd, wanted.c_str());
    const int pathFd = openAnyLength(dir, O_PATH | O_DIRECTORY);
    if (pathFd < 0)
        return false;
    bool held = false;
    try {
        held = userLockHeld(path, pathFd, wanted.c_str());
    } catch (...) {
        close(pathFd);
        throw;
    }
    close(pathFd);
    return held;
}

} // namespace

DatabaseUseCheck::~DatabaseUseCheck() {
    if (dirFd_ >= 0)
        close(dirFd_);
}

bool DatabaseUseCheck::inUse(const std::string& path) {
    std::string dir = directoryOf(path);
    if (dir != dir_) {
        if (dirFd_ >= 0)
            close(dirFd_);
        dirFd_ = openAnyLength(dir, O_RDONLY | O_DIRECTORY | O_NONBLOCK);
        dir_ = std::move(dir);
    }
    return inUseIn(path, dir_, dirFd_);
}

bool databaseInUse(const std::string& path) {
    return DatabaseUseCheck().inUse(path);
}

// Lock files are only looked at, never created or changed.
void refuseWhenInUse(const MdbFile& file) {
    if (databaseInUse(file.path()))
        file.fail(" is in use by another program");
}

} // namespace varnex
