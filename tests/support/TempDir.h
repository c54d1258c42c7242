#pragma once
// A fresh directory below the system temporary directory, removed afterwards.

#include <filesystem>
#include <string>

namespace varnex::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as ProgramDirectory spells it: with a trailing '/'.
    std::string dirWithSlash() const { return path_.string() + "/"; }
    // Copies a directory of tests/data (or any absolute path) into this one.
    void copyFrom(const std::filesystem::path& source) const;
    void write(const std::string& relative, const std::string& content) const;
    std::string read(const std::string& relative) const;

  private:
    std::filesystem::path path_;
};

// tests/data/<relative>
std::filesystem::path testData(const std::string& relative);

} // namespace varnex::test
