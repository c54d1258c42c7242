#pragma once
// Recognition test 1 as the search reports it: the reader process runs
// databaseHasTable and the search shows its failure under the routine's
// title. Here both in one call, for the tests of what the test finds and says.

#include "failure/FailureReporter.h"
#include "rundb/DatabaseTableCheck.h"
#include "rundb/MdbFile.h"

#include <string>

namespace varnex::test {

// True when the database at path has the table. Clears ErrorFlag; a file that
// cannot be read as a database, or whose table list is damaged, shows its
// message (critical icon, title "MiscCheckDatabaseTable"), sets ErrorFlag
// and gives false.
inline bool MiscCheckDatabaseTable(FailureReporter& failure, const std::string& table,
                                   const std::string& path) {
    bool found = false;
    runRoutine(failure, kCheckTableRoutine, [&] {
        MdbFile file(path, MdbOpenMode::Shared);
        found = databaseHasTable(table, file);
    });
    return found;
}

} // namespace varnex::test
