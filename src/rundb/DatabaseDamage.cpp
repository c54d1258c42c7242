/*
 * Composes the message of a damage failure from its path, table and description, and keeps the
 * three parts for handlers that need them separately.
 */
#include "rundb/DatabaseDamage.h"

#include "platform/EscapedText.h"

namespace varnex {

namespace {

// "<path, escaped> is damaged: table Count: 239 rows recorded, 60 readable"
std::string damageText(const std::string& path, const std::string& table,
                       const std::string& description) {
    return escapedName(path) + " is damaged: " + (table.empty() ? "" : "table " + table + ": ") +
           description;
}

} // namespace

// Only the message has the path escaped; path_ keeps it as given.
DatabaseDamage::DatabaseDamage(const std::string& path, const std::string& table,
                               const std::string& description)
    : RuntimeFailure(damageText(path, table, description)), path_(path), table_(table),
      description_(description) {}

} // namespace varnex
