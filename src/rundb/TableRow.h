#pragma once
// The current row of a table being read: where it lies on the page, and its
// values' places, found by the database library's row reader the first time
// a value is asked for. A fixed-size column of a Jet 4 row can be read
// without it, for a filter that passes over most rows.
// Used only by MdbTable.

// The library's header needs these first when compiled as C++.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace varnex {

// Where a value lies on the page; length 0 for NULL. A BOOL's value is its null bit.
struct RowValue {
    bool isNull = true;
    int start = 0;
    int length = 0;
};

class TableRow {
  public:
    explicit TableRow(MdbTableDef* table);

    // A new current row, at start (flags removed) with size bytes on the page.
    void locate(int start, std::size_t size);
    // Lets the library's row reader take the row apart, once; false when it
    // refuses the row.
    bool takeApart();
    bool takenApart() const { return takenApart_; }
    // After takeApart.
    RowValue value(int column) const;
    // A fixed-size column's value read straight from the row, or nothing when
    // only the row reader can tell (another format, a row that looks odd).
    std::optional<RowValue> fixedValue(int column) const;

    int type(int column) const { return columns_[static_cast<std::size_t>(column)].type; }
    const unsigned char* page() const { return page_; }
    int pageSize() const { return pageSize_; }

  private:
    struct Column {
        int type = 0;
        bool fixed = false;
        int fixedIndex = -1; // among the fixed columns, in the table's order
        int fixedOffset = 0;
        int size = 0;
        int number = 0; // its bit in the row's null mask
    };

    MdbTableDef* table_;
    const unsigned char* page_; // the handle's page buffer: the row's page
    int pageSize_;
    bool jet4_;
    bool hasVariableColumns_;
    std::vector<Column> columns_;
    std::vector<MdbField> fields_;
    int start_ = 0;
    std::size_t size_ = 0;
    bool takenApart_ = false;
};

} // namespace varnex
