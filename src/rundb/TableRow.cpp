#include "rundb/TableRow.h"

#include "rundb/LittleEndian.h"

#include <cstdint>

namespace varnex {

TableRow::TableRow(MdbTableDef* table)
    : table_(table), page_(table->entry->mdb->pg_buf),
      pageSize_(static_cast<int>(table->entry->mdb->fmt->pg_size)),
      jet4_(table->entry->mdb->f->jet_version != MDB_VER_JET3),
      hasVariableColumns_(table->num_var_cols > 0), fields_(table->num_cols) {
    int fixedSeen = 0;
    for (guint i = 0; i < table->columns->len; ++i) {
        const auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
        Column column;
        column.type = col->col_type;
        column.fixed = col->is_fixed != 0;
        column.fixedIndex = column.fixed ? fixedSeen++ : -1;
        column.fixedOffset = col->fixed_offset;
        column.size = col->col_size;
        column.number = col->col_num;
        columns_.push_back(column);
    }
}

void TableRow::locate(int start, std::size_t size) {
    start_ = start;
    size_ = size;
    takenApart_ = false;
}

bool TableRow::takeApart() {
    if (!takenApart_)
        takenApart_ = mdb_crack_row(table_, start_, size_, fields_.data()) >= 0;
    return takenApart_;
}

RowValue TableRow::value(int column) const {
    const MdbField& field = fields_[static_cast<std::size_t>(column)];
    return {field.is_null != 0, field.start, field.is_null != 0 ? 0 : field.siz};
}

// A Jet 4 row: its number of columns (2 bytes), the fixed-size columns at
// their offsets, the variable ones, their offsets, their number (2 bytes)
// and the null mask (a bit per column, set when not NULL) at its end. The
// checks are the row reader's; where one fails, the row reader is asked.
std::optional<RowValue> TableRow::fixedValue(int column) const {
    const Column& c = columns_[static_cast<std::size_t>(column)];
    if (!jet4_ || !c.fixed || c.type == MDB_BOOL || takenApart_)
        return std::nullopt;
    const int end = start_ + static_cast<int>(size_) - 1;
    const int columns = littleEndian<std::uint16_t>(page_ + start_);
    const int maskBytes = (columns + 7) / 8;
    if (maskBytes + 1 >= end || end >= pageSize_)
        return std::nullopt;
    int variableColumns = 0;
    if (hasVariableColumns_) {
        variableColumns = littleEndian<std::uint16_t>(page_ + end - maskBytes - 1);
        if (maskBytes + 3 + variableColumns * 2 + 2 > end || variableColumns > columns)
            return std::nullopt;
    }
    if (c.number / 8 >= maskBytes)
        return std::nullopt;
    if (c.fixedIndex >= columns - variableColumns)
        return RowValue{}; // the row was written before the column was added
    const unsigned char* mask = page_ + end - maskBytes + 1;
    const int valueStart = start_ + c.fixedOffset + 2;
    if (valueStart + c.size > start_ + static_cast<int>(size_))
        return std::nullopt;
    if ((mask[c.number / 8] & (1 << (c.number % 8))) == 0)
        return RowValue{};
    return RowValue{false, valueStart, c.size};
}

} // namespace varnex
