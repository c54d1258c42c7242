#pragma once
// Read-only access to one Jet database file through libmdb, with the checks
// that keep the library away from files it cannot handle safely. Used only
// by RunDatabase; every failure is a RuntimeFailure whose text names the file.
//
// libmdb keeps one page buffer per handle, so only one MdbTable (MdbTable.h)
// of a file is read at a time: read a table to its end (or drop it) before
// the next.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ctime>

#include <sys/types.h>

namespace varnex {

enum class MdbOpenMode {
    Shared,    // anyone else may have the file open
    Exclusive, // refused when another program holds it open
};

class MdbTable;
class PageFile;

class MdbFile {
  public:
    MdbFile(const std::string& path, MdbOpenMode mode);
    ~MdbFile();
    MdbFile(const MdbFile&) = delete;
    MdbFile& operator=(const MdbFile&) = delete;

    const std::string& path() const { return path_; }

    // The local tables in catalog order (system tables included).
    const std::vector<std::string>& tableNames();
    // The table of that name (letter case ignored), or nothing.
    std::unique_ptr<MdbTable> openTable(const std::string& name);

    // Turns a shared open into an exclusive one: fails, as an exclusive open
    // would, when another program holds the file open.
    void makeExclusive() const;

    // Fails when the file's size or modification time changed since it was opened.
    void checkUnchanged() const;

    // "<path><text>", the path escaped as names are shown: the text of every
    // failure of this file.
    [[noreturn]] void fail(const std::string& text) const;
    // A DatabaseDamage of this file; table is empty when no one table is at fault.
    [[noreturn]] void damaged(const std::string& table, const std::string& description) const;

  private:
    friend class MdbTable; // checks its pages against the file
    struct CatalogItem {
        std::string name;
        unsigned long page;
    };
    void open(MdbOpenMode mode);
    void openInLibrary();
    PageFile pageFile(std::uint32_t pageSize) const;
    void checkHeader() const;
    void release();
    void readCatalog();

    std::string path_;
    int fd_ = -1;
    off_t size_ = 0;
    const unsigned char* mapped_ = nullptr; // the whole file, when it could be mapped
    std::vector<char> streamBuffer_;        // the library's stream over the mapping
    struct timespec modified_ {};
    void* mdb_ = nullptr; // MdbHandle*, kept out of this header
    std::optional<std::vector<CatalogItem>> catalog_;
    std::vector<std::string> names_;
};

} // namespace varnex
