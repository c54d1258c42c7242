#include "platform/HelperLocation.h"

#include "platform/ProgramLocation.h"

#include <filesystem>

#include <unistd.h>

namespace varnex {

std::string helperFilePath(const std::string& name, int accessMode) {
    const std::string executable = executablePath();
    // Always a directory: a bare name would send dlopen along the library path.
    const std::filesystem::path directory =
        executable.empty() ? "." : std::filesystem::path(executable).parent_path();
    const std::filesystem::path beside = directory / name;
    if (access(beside.c_str(), accessMode) == 0)
        return beside.string();
    // /proc/self/exe holds no symbolic link, so ".." can go by the letters.
    const std::filesystem::path installed =
        (directory / ".." / "libexec" / "varnex" / name).lexically_normal();
    if (access(installed.c_str(), accessMode) == 0)
        return installed.string();
    const std::string buildTree = VARNEX_BINARY_DIR;
    if (executable.rfind(buildTree + "/", 0) == 0)
        return std::string(VARNEX_HELPER_BUILD_DIR) + "/" + name;
    return installed.string();
}

} // namespace varnex
