#pragma once
// One table of a database file open in MdbFile, read row by row.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

class MdbFile;
struct MdbEntryHolder;
class TableRow;
struct RowValue;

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
