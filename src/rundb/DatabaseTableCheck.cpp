#include "rundb/DatabaseTableCheck.h"

#include "failure/FailureReporter.h"
#include "platform/Files.h"
#include "rundb/MdbFile.h"

namespace varnex {

bool databaseHasTable(const std::string& table, const std::string& path) {
    MdbFile file(path, MdbOpenMode::Shared);
    for (const std::string& name : file.tableNames())
        if (equalsCaseInsensitive(name, table))
            return true;
    return false;
}

bool MiscCheckDatabaseTable(FailureReporter& failure, const std::string& table,
                            const std::string& path) {
    bool found = false;
    runRoutine(failure, kCheckTableRoutine, [&] { found = databaseHasTable(table, path); });
    return found;
}

} // namespace varnex
