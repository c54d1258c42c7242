#include "platform/HelperLocation.h"

#include "platform/ProgramLocation.h"

#include <array>
#include <filesystem>

#include <unistd.h>

namespace varnex {

std::string helperFilePath(const std::string& name, int accessMode) {
    const std::string executable = executablePath();
    // Always a directory: a bare name would send dlopen along the library path.
    const std::filesystem::path directory =
        executable.empty() ? "." : std::filesystem::path(executable).parent_path();
    // /proc/self/exe holds no symbolic link, so ".." can go by the letters.
    // VARNEX_HELPERS_FROM_PROGRAMS comes from the install directories (src/CMakeLists.txt).
    const std::array<std::filesystem::path, 2> places{
        directory / name, (directory / VARNEX_HELPERS_FROM_PROGRAMS / name).lexically_normal()};
    for (const auto& place : places)
        if (access(place.c_str(), accessMode) == 0)
            return place.string();
    // One that is there but cannot be used (not executable, not readable):
    // starting or loading it tells the user why.
    for (const auto& place : places)
        if (access(place.c_str(), F_OK) == 0)
            return place.string();
    return places.back().string();
}

} // namespace varnex
