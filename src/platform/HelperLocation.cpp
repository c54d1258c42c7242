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
    // VARNEX_HELPERS_FROM_PROGRAMS comes from the install directories (src/CMakeLists.txt).
    return (directory / VARNEX_HELPERS_FROM_PROGRAMS / name).lexically_normal().string();
}

} // namespace varnex
