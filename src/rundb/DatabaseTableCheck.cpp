#include "rundb/DatabaseTableCheck.h"

#include "failure/FailureReporter.h"
#include "platform/Files.h"
#include "rundb/MdbFile.h"

namespace varnex {

bool MiscCheckDatabaseTable(FailureReporter& failure, const std::string& table,
                            const std::string& path) {
    bool found = false;
    runRoutine(failure, "MiscCheckDatabaseTable", [&] {
        MdbFile file(path, MdbOpenMode::Shared);
        for (const std::string& name : file.tableNames())
            if (equalsCaseInsensitive(name, table)) {
                found = true;
                break;
            }
    });
    return found;
}

} // namespace varnex
