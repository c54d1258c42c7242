#pragma once
// The first test that recognises a run database: does the file hold a table
// of a given name?

#include <string>

namespace varnex {

// The title of the message of a file that test 1 cannot read (the reader
// process runs the test; the search shows its failure).
inline constexpr const char* kCheckTableRoutine = "MiscCheckDatabaseTable";

class MdbFile;

// The test itself, on a file open shared: true when it has a table named
// table (letter case ignored). Throws RuntimeFailure (naming the file) when
// it cannot be read as a database, DatabaseDamage when its table list is
// damaged.
bool databaseHasTable(const std::string& table, MdbFile& file);

} // namespace varnex
