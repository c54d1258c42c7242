/*
 * Compares the file's table names with the wanted one, ignoring letter case, until one matches.
 */
#include "rundb/DatabaseTableCheck.h"

#include "platform/Files.h"
#include "rundb/MdbFile.h"

namespace varnex {

bool databaseHasTable(const std::string& table, MdbFile& file) {
    for (const std::string& name : file.tableNames())
        if (equalsCaseInsensitive(name, table))
            return true;
    return false;
}

} // namespace varnex
