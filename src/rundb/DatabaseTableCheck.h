#pragma once
// The first test that recognises a run database: does the file hold a table
// of a given name?

#include <string>

namespace varnex {

struct FailureReporter;

// The title of the message of a file that test 1 cannot read.
inline constexpr const char* kCheckTableRoutine = "MiscCheckDatabaseTable";

class MdbFile;

// The test itself, without a message, on a file open shared: throws
// RuntimeFailure (naming the file) when it cannot be read as a database.
bool databaseHasTable(const std::string& table, MdbFile& file);

// True when the database at path has a table named table (compared in upper
// case). Clears ErrorFlag; a file that cannot be read as a database, or whose
// table list is damaged (a DatabaseDamage), shows its message (critical icon,
// title "MiscCheckDatabaseTable"), sets ErrorFlag and gives false.
bool MiscCheckDatabaseTable(FailureReporter& failure, const std::string& table,
                            const std::string& path);

} // namespace varnex
