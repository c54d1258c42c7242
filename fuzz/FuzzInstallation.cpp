/*
 * Gives fuzz targets a scratch copy of the suite's data directory, a way to place an input file in
 * it, and a configuration loaded from it. The directory and the configuration are function-local
 * statics, so the first call does the work and later calls return the same objects. Loading the
 * configuration makes the directory first.
 */
#include "FuzzInstallation.h"

#include "config/LoadConfiguration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace varnex::fuzz {

namespace {

class ScratchDirectory {
  public:
    ScratchDirectory() {
        // mkdtemp replaces the X characters in place, so the pattern needs a writable buffer, and
        // path_ is taken from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "varnex-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch directory");
        path_ = pattern;
        fs::copy(VARNEX_FUZZ_SUITE_DIR, path_, fs::copy_options::recursive);
        // Files copied from a read-only source may stay read-only, which would stop writeInput
        // from truncating them; add keeps the other permission bits.
        for (const auto& entry : fs::recursive_directory_iterator(path_))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
        path_ += '/';
    }
    ~ScratchDirectory() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace

const std::string& programDirectory() {
    static const ScratchDirectory directory;
    return directory.path();
}

std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = programDirectory() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing here brings out a failed write that would otherwise be lost in the destructor.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}

const Configuration& loadedConfiguration() {
    static const Configuration loaded = [] {
        StartupOwners owners{Configuration{}};
        owners.startup.request.ExecutablePath = programDirectory() + "varnex-cli";
        owners.startup.request.RequestedProgramDirectory = programDirectory();
        // Start-up moves into the program directory; libFuzzer's paths may be relative.
        const fs::path workingDirectory = fs::current_path();
        LoadConfiguration(owners.startup); // the suite's files pass: ProgramEnded would be a fault
        fs::current_path(workingDirectory);
        // owners ends with the lambda; this copy lasts for the process.
        return owners.config;
    }();
    return loaded;
}

} // namespace varnex::fuzz
