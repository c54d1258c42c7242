/*
 * Reads the running program's path from the /proc/self/exe link and derives the other locations
 * from its directory; a failed read gives an empty path instead of an exception.
 */
#include "platform/ProgramLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace varnex {

std::string executablePath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string invokedExecutablePath(const char* argv0) {
    const std::filesystem::path running(executablePath());
    if (!argv0 || !*argv0)
        return running.string();
    // Only argv0's last component counts: "../x/other" for /opt/v/tool gives /opt/v/other.
    return (running.parent_path() / std::filesystem::path(argv0).filename()).string();
}

std::string defaultProgramDirectory() {
    if (const char* env = std::getenv("VARNEX_PROGRAM_DIRECTORY"); env && *env)
        return env;
    return std::filesystem::path(executablePath()).parent_path().string();
}

} // namespace varnex
