/*
 * Checks a decoded table definition column by column and returns a description of the first
 * contradiction found. Each column must have a known type and the size that type demands; then
 * variable columns must have distinct numbers, and fixed columns must take byte ranges that do not
 * overlap.
 */
#include "rundb/ColumnDefinitions.h"

// libmdb's header needs these first when compiled as C++.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

#include <optional>
#include <set>
#include <utility>

namespace varnex {

namespace {

// The types a Jet file stores (0x11 and 0x12 are newer complex kinds);
// nothing else is a type.
bool knownType(int type) {
    // The codes between MDB_MEMO and MDB_REPID belong to no type.
    return (type >= MDB_BOOL && type <= MDB_MEMO) || (type >= MDB_REPID && type <= MDB_COMPLEX);
}

// Types whose size is fixed by the type itself.
std::optional<int> sizeOfType(int type) {
    switch (type) {
    case MDB_BOOL: // kept in the null mask
        return 0;
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return 16;
    default:
        // Other types, such as text, have no one size, so the caller skips the size check for
        // them.
        return std::nullopt;
    }
}

} // namespace

std::string ColumnDefinitionDamage(const S_MdbTableDef& table, int pageSize) {
    if (table.columns == nullptr || table.columns->len != table.num_cols)
        return "its column list cannot be read";
    std::set<unsigned int> variableColumns;
    std::set<std::pair<int, int>> fixedRanges; // [start, end) of each fixed column
    for (guint i = 0; i < table.columns->len; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, i));
        const std::string which = "its column " + std::to_string(i + 1);
        if (!knownType(column->col_type))
            return which + " is of unknown type " + std::to_string(column->col_type);
        if (const auto size = sizeOfType(column->col_type); size && column->col_size != *size)
            return which + " has the size " + std::to_string(column->col_size) +
                   ", not that of its type";
        if (!column->is_fixed) {
            // Variable columns are numbered from 0, and insert reports a number already taken.
            if (column->var_col_num >= table.num_var_cols ||
                !variableColumns.insert(column->var_col_num).second)
                return which + " has no place of its own in the row";
            continue;
        }
        // A column without bytes in the row, such as a MDB_BOOL, cannot overlap another.
        if (column->col_size == 0)
            continue;
        const int start = column->fixed_offset;
        const int end = start + column->col_size;
        if (start < 0 || end > pageSize)
            return which + " has no place of its own in the row";
        // The accepted ranges are sorted and disjoint, so only the two neighbours need a look.
        // With [0, 4) and [8, 16) taken, [2, 6) is refused because the previous range ends at 4,
        // past 2, while [4, 8) touches both and is accepted.
        const auto next = fixedRanges.lower_bound({start, start});
        const bool overlapsNext = next != fixedRanges.end() && next->first < end;
        const bool overlapsPrevious =
            next != fixedRanges.begin() && std::prev(next)->second > start;
        if (overlapsNext || overlapsPrevious)
            return which + " has no place of its own in the row";
        fixedRanges.insert({start, end});
    }
    return "";
}

} // namespace varnex
