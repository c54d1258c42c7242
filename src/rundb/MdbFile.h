#pragma once
// Read-only access to one Jet database file through libmdb, with the checks
// that keep the library away from files it cannot handle safely. Used only
// by RunDatabase; every failure is a RuntimeFailure whose text names the file.
//
// libmdb keeps one page buffer per handle, so only one MdbTable of a file is
// read at a time: read a table to its end (or drop it) before the next.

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
struct MdbEntryHolder;
class TableRow;
struct RowValue;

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

// One table of an open file, read row by row in physical order. Its usage
// map and data pages are checked when it is opened, and the rows read are
// compared with the count its definition records when the last has been
// read: either failing is a DatabaseDamage.
class MdbTable {
  public:
    ~MdbTable();
    MdbTable(const MdbTable&) = delete;
    MdbTable& operator=(const MdbTable&) = delete;

    const std::string& name() const { return name_; }

    int columnCount() const;
    // The position of a column (letter case ignored), or nothing.
    std::optional<int> column(const std::string& name) const;
    bool isText(int column) const;   // TEXT or MEMO
    bool isNumber(int column) const; // any numeric type, DATETIME and YES/NO included
    bool isSingle(int column) const; // SINGLE (32-bit floating point)

    // Moves to the next row; false after the last. Every row of the table is
    // read, however many the definition records.
    bool next();
    // The current row's value; nothing when NULL.
    std::optional<double> number(int column) const;
    // The same for a fixed-size column, read without taking the whole row
    // apart where the row allows: for a filter that passes over most rows,
    // whose other values then are never looked at.
    std::optional<double> quickNumber(int column) const;
    std::optional<std::string> text(int column) const;

  private:
    friend class MdbFile;
    MdbTable(const MdbFile& file, void* mdb, const std::string& name, unsigned long page);
    bool moveToPageWithRows();
    [[noreturn, gnu::cold]] void valueUnreadable(const char* column) const;
    [[noreturn, gnu::cold]] void rowDamaged(const std::string& what) const;
    RowValue value(int column) const; // the row taken apart first
    std::optional<double> decodedNumber(int column, const RowValue& value) const;

    const MdbFile& file_;
    std::string name_;
    std::unique_ptr<MdbEntryHolder> entry_;
    std::unique_ptr<TableRow> row_;
    void* table_ = nullptr;            // MdbTableDef*
    std::vector<std::uint32_t> pages_; // its data pages, in the order they are read
    std::size_t nextPage_ = 0;
    unsigned rowsOnPage_ = 0; // of the page read last
    unsigned rowOnPage_ = 0;  // the next row of it to read
    unsigned rowNumber_ = 0;  // the current row's place on its page
    unsigned long recordedRows_ = 0;
    unsigned long readRows_ = 0;
    bool ended_ = false;
};

} // namespace varnex
