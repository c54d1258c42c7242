#include "platform/HelperLocation.h"

#include "platform/ProgramLocation.h"

#include <filesystem>

#include <unistd.h>

namespace varnex {

std::string helperFilePath(const std::string& name, int accessMode) {
    const std::filesystem::path executable(executablePath());
    const std::filesystem::path beside = executable.parent_path() / name;
    if (access(beside.c_str(), accessMode) == 0)
        return beside.string();
    // /proc/self/exe holds no symbolic link, so ".." can go by the letters.
    const std::filesystem::path installed =
        (executable.parent_path() / ".." / "libexec" / "varnex" / name).lexically_normal();
    if (access(installed.c_str(), accessMode) == 0)
        return installed.string();
    const std::string buildTree = VARNEX_BINARY_DIR;
    if (executable.string().rfind(buildTree + "/", 0) == 0)
        return std::string(VARNEX_HELPER_BUILD_DIR) + "/" + name;
    return installed.string();
}

} // namespace varnex
