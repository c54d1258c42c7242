#include "rundb/MdbTable.h"

#include "platform/Files.h"
#include "rundb/ColumnDefinitions.h"
#include "rundb/LittleEndian.h"
#include "rundb/MdbFile.h"
#include "rundb/TablePages.h"
#include "rundb/TableRow.h"

// libmdb's header needs these first when compiled as C++.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <bit>
#include <cstdio>

namespace varnex {

struct MdbEntryHolder {
    MdbCatalogEntry entry{};
};

namespace {

MdbTableDef* tableDef(void* table) {
    return static_cast<MdbTableDef*>(table);
}

MdbColumn* columnOf(void* table, int column) {
    return static_cast<MdbColumn*>(g_ptr_array_index(tableDef(table)->columns, column));
}

} // namespace

MdbTable::MdbTable(const MdbFile& file, void* mdb, const std::string& name, unsigned long page)
    : file_(file), name_(name), entry_(std::make_unique<MdbEntryHolder>()) {
    MdbCatalogEntry& entry = entry_->entry;
    entry.mdb = static_cast<MdbHandle*>(mdb);
    std::snprintf(entry.object_name, sizeof entry.object_name, "%s", name.c_str());
    entry.object_type = MDB_TABLE;
    entry.table_pg = page;
    MdbTableDef* def = mdb_read_table(&entry);
    if (def == nullptr)
        file.damaged(name, "its definition cannot be read");
    // A usage map the library cannot follow makes it read through a null
    // pointer or past the map, or skip pages without a word: it is checked
    // here, with every page it names.
    TablePages pages =
        CheckTablePages(file.pageFile(static_cast<std::uint32_t>(entry.mdb->fmt->pg_size)),
                        def->usage_map, def->map_sz, static_cast<std::uint32_t>(page));
    if (!pages.damage.empty()) {
        mdb_free_tabledef(def);
        file.damaged(name, pages.damage);
    }
    pages_ = std::move(pages.pages);
    if (mdb_read_columns(def) == nullptr) {
        mdb_free_tabledef(def);
        file.damaged(name, "its definition cannot be read");
    }
    if (const std::string damage =
            ColumnDefinitionDamage(*def, static_cast<int>(entry.mdb->fmt->pg_size));
        !damage.empty()) {
        mdb_free_tabledef(def);
        file.damaged(name, damage);
    }
    row_ = std::make_unique<TableRow>(def);
    recordedRows_ = def->num_rows;
    table_ = def;
}

MdbTable::~MdbTable() {
    mdb_free_tabledef(tableDef(table_));
}

int MdbTable::columnCount() const {
    return static_cast<int>(tableDef(table_)->columns->len);
}

std::optional<int> MdbTable::column(const std::string& name) const {
    const MdbTableDef* def = tableDef(table_);
    for (guint i = 0; i < def->columns->len; ++i)
        if (equalsCaseInsensitive(columnOf(table_, static_cast<int>(i))->name, name))
            return static_cast<int>(i);
    return std::nullopt;
}

bool MdbTable::isText(int column) const {
    const int type = columnOf(table_, column)->col_type;
    return type == MDB_TEXT || type == MDB_MEMO;
}

bool MdbTable::isNumber(int column) const {
    switch (columnOf(table_, column)->col_type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return true;
    default:
        return false;
    }
}

bool MdbTable::isSingle(int column) const {
    return columnOf(table_, column)->col_type == MDB_FLOAT;
}

// The library finds a table's next data page by testing its usage map bit
// by bit from the current page on, reading the map page again each time, and
// after the last page it tests the rest of the map: most of a scan's cost on
// small tables. The pages are known and checked already, so the scan moves
// along them itself.
bool MdbTable::moveToPageWithRows() {
    MdbHandle* mdb = tableDef(table_)->entry->mdb;
    while (rowOnPage_ >= rowsOnPage_) {
        if (nextPage_ == pages_.size())
            return false;
        const std::uint32_t page = pages_[nextPage_++];
        if (mdb_read_pg(mdb, page) != mdb->fmt->pg_size)
            file_.damaged(name_, "page " + std::to_string(page) + " cannot be read");
        rowsOnPage_ = static_cast<unsigned>(mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset));
        rowOnPage_ = 0;
    }
    return true;
}

// Each row is taken apart by the library's row reader; its fetch around it
// would also bind every column of the row, for values read from the fields.
bool MdbTable::next() {
    if (ended_)
        return false;
    MdbHandle* mdb = tableDef(table_)->entry->mdb;
    constexpr int DeletedRow = 0x4000;
    constexpr int RowOffsetBits = 0x1FFF;
    while (moveToPageWithRows()) {
        rowNumber_ = rowOnPage_++;
        int start = 0;
        std::size_t size = 0;
        if (mdb_find_row(mdb, static_cast<int>(rowNumber_), &start, &size) != 0)
            rowDamaged("cannot be found");
        if ((start & DeletedRow) != 0) // a deleted row may have no bytes left
            continue;
        if (size == 0)
            rowDamaged("cannot be read");
        row_->locate(start & RowOffsetBits, size);
        ++readRows_;
        return true;
    }
    ended_ = true;
    if (readRows_ != recordedRows_)
        file_.damaged(name_, std::to_string(recordedRows_) + " rows recorded, " +
                                 std::to_string(readRows_) + " readable");
    return false;
}

void MdbTable::rowDamaged(const std::string& what) const {
    file_.damaged(name_, "row " + std::to_string(rowNumber_) + " of page " +
                             std::to_string(pages_[nextPage_ - 1]) + " " + what);
}

RowValue MdbTable::value(int column) const {
    if (!row_->takeApart())
        rowDamaged("cannot be read");
    return row_->value(column);
}

void MdbTable::valueUnreadable(const char* column) const {
    file_.damaged(name_, "a value of " + std::string(column) + " cannot be read");
}

std::optional<double> MdbTable::number(int column) const {
    return decodedNumber(column, value(column));
}

std::optional<double> MdbTable::quickNumber(int column) const {
    if (const auto fixed = row_->fixedValue(column))
        return decodedNumber(column, *fixed);
    return number(column);
}

// Fixed-size values are decoded from the page directly: the library's own
// text conversion depends on the locale and is slow.
std::optional<double> MdbTable::decodedNumber(int column, const RowValue& value) const {
    const int type = row_->type(column);
    if (type == MDB_BOOL) // kept in the null mask: set means Yes (-1)
        return value.isNull ? 0.0 : -1.0;
    const int length = value.length;
    if (length == 0)
        return std::nullopt;
    const int start = value.start;
    // Read for every row: the check is inline, the failure out of the way.
    auto expect = [&](int size) __attribute__((always_inline)) {
        if (length != size || start < 0 || start + size > row_->pageSize()) [[unlikely]]
            valueUnreadable(columnOf(table_, column)->name);
    };
    const unsigned char* page = row_->page();
    switch (type) {
    case MDB_BYTE:
        expect(1);
        return page[start];
    case MDB_INT:
        expect(2);
        return std::bit_cast<std::int16_t>(littleEndian<std::uint16_t>(page + start));
    case MDB_LONGINT:
        expect(4);
        return std::bit_cast<std::int32_t>(littleEndian<std::uint32_t>(page + start));
    case MDB_MONEY: {
        expect(8);
        const auto raw = std::bit_cast<std::int64_t>(littleEndian<std::uint64_t>(page + start));
        return static_cast<double>(raw) / 10000.0;
    }
    case MDB_FLOAT:
        expect(4);
        return std::bit_cast<float>(littleEndian<std::uint32_t>(page + start));
    case MDB_DOUBLE:
    case MDB_DATETIME:
        expect(8);
        return std::bit_cast<double>(littleEndian<std::uint64_t>(page + start));
    default:
        file_.fail(": field " + name_ + "." + columnOf(table_, column)->name + " is not a number");
    }
}

std::optional<std::string> MdbTable::text(int column) const {
    const MdbColumn* col = columnOf(table_, column);
    if (!isText(column))
        file_.fail(": field " + name_ + "." + col->name + " is not text");
    MdbHandle* mdb = tableDef(table_)->entry->mdb;
    const RowValue text = value(column);
    const int length = text.length;
    if (length == 0) // the library reports an empty text like a NULL
        return std::nullopt;
    const int start = text.start;
    if (start < 0 || start + length > mdb->fmt->pg_size)
        file_.damaged(name_, "a value of " + std::string(col->name) + " cannot be read");
    char* value = mdb_col_to_string(mdb, mdb->pg_buf, start, col->col_type, length);
    std::string result = value != nullptr ? value : "";
    g_free(value);
    return result;
}

} // namespace varnex
