#pragma once
// A run database whose stored structure contradicts itself: rows that its
// table definition records but that cannot be read, pages outside the file or
// belonging to another table. Nothing read from such a file is complete, so
// it is never reported as if it were.

#include "platform/RuntimeFailure.h"

#include <string>

namespace varnex {

class DatabaseDamage : public RuntimeFailure {
  public:
    // table is empty when the damage is not that of one table.
    DatabaseDamage(const std::string& path, const std::string& table,
                   const std::string& description);

    const std::string& path() const { return path_; }
    const std::string& table() const { return table_; }
    const std::string& description() const { return description_; }

  private:
    std::string path_;
    std::string table_;
    std::string description_;
};

} // namespace varnex
