/*
 * Copies log text to a file through the stream and the name and open flag kept in Log. Opening
 * first closes the earlier file, and each write is flushed at once; when either fails,
 * RuntimeFailure carries the system's reason and the file's name.
 */
#include "io/DiskLog.h"

#include "io/Log.h"
#include "platform/ErrnoText.h"
#include "platform/EscapedText.h"
#include "platform/Files.h"
#include "platform/RuntimeFailure.h"

#include <cerrno>
#include <cstring>

namespace varnex {

namespace {

std::string systemText(int error) {
    return error != 0 ? errnoText(error) : "Input/output error";
}

} // namespace

void openDiskLog(Log& log, const std::string& path, DiskLogMode mode) {
    closeDiskLog(log);
    const auto openMode = std::ios::binary | std::ios::out |
                          (mode == DiskLogMode::Replace ? std::ios::trunc : std::ios::app);
    const std::string file = resolveCaseInsensitive(path);
    // Cleared so that an older error is not reported as this one's; if it stays 0, systemText
    // gives its general text.
    errno = 0;
    log.diskLog.clear();
    log.diskLog.open(file, openMode);
    if (!log.diskLog.is_open()) {
        // Saved before later calls can change errno.
        const int error = errno;
        log.diskLog.clear();
        throw RuntimeFailure(systemText(error) + ": " + escapedName(path));
    }
    log.DiskLogFileName = file;
    log.DiskLogOpen = true;
}

void closeDiskLog(Log& log) {
    if (log.diskLog.is_open())
        log.diskLog.close();
    log.diskLog.clear();
    log.DiskLogOpen = false;
}

void writeDiskLog(Log& log, std::string_view text) {
    errno = 0;
    log.diskLog.clear(); // a write that failed once may succeed now
    log.diskLog.write(text.data(), static_cast<std::streamsize>(text.size()));
    log.diskLog.flush();
    if (!log.diskLog)
        throw RuntimeFailure(systemText(errno) + ": " + escapedName(log.DiskLogFileName));
}

} // namespace varnex
