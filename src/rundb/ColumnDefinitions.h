#pragma once
// The column list of a table definition as the library decoded it, checked
// for what no sound definition holds: a type that does not exist, a
// fixed-size type of another size, two columns in the same place of a row.
// A damaged definition otherwise reads a field from the wrong bytes.

#include <string>

struct S_MdbTableDef; // libmdb's MdbTableDef

namespace varnex {

// What is wrong with the columns; empty when nothing is.
std::string ColumnDefinitionDamage(const S_MdbTableDef& table, int pageSize);

} // namespace varnex
