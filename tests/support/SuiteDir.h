#pragma once
// A writable copy of the suite fixture for start-up tests. Start-up changes
// the working directory, so the copy puts the original one back afterwards.

#include "support/TempDir.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace varnex::test {

class SuiteDir {
  public:
    SuiteDir() { dir.copyFrom("suite"); }
    ~SuiteDir() {
        std::error_code ec;
        std::filesystem::current_path(savedCurrentDirectory_, ec);
    }

    // ProgramDirectory as start-up sets it: the copy's path with a final '/'.
    std::string programDirectory() const { return dir.dirWithSlash(); }
    std::string path(const std::string& name) const { return dir.dirWithSlash() + name; }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / name);
    }
    void remove(const std::string& name) const { std::filesystem::remove_all(dir.path() / name); }
    // Replaces the one occurrence of `from` in a file of the copy.
    void edit(const std::string& name, const std::string& from, const std::string& to) const {
        std::string text = dir.read(name);
        const auto at = text.find(from);
        if (at == std::string::npos)
            throw std::logic_error(name + " does not hold " + from);
        dir.write(name, text.replace(at, from.size(), to));
    }

    TempDir dir;

  private:
    std::filesystem::path savedCurrentDirectory_ = std::filesystem::current_path();
};

} // namespace varnex::test
