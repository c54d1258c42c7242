#include "rundb/DatabaseTableCheck.h"

#include "failure/FailureReporter.h"
#include "platform/Files.h"
#include "rundb/MdbFile.h"

namespace varnex {

bool databaseHasTable(const std::string& table, MdbFile& file) {
    for (const std::string& name : file.tableNames())
        if (equalsCaseInsensitive(name, table))
            return true;
    return false;
}

bool MiscCheckDatabaseTable(FailureReporter& failure, const std::string& table,
                            const std::string& path) {
    bool found = false;
    runRoutine(failure, kCheckTableRoutine, [&] {
        MdbFile file(path, MdbOpenMode::Shared);
        found = databaseHasTable(table, file);
    });
    return found;
}

} // namespace varnex
