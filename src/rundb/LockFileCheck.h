#pragma once
// Whether another program holds a database open: Jet marks every user of a
// shared database by locking a byte of the ".ldb" lock file beside it.

#include <string>

namespace varnex {

class MdbFile;

// Whether a program holds the database at path open through its lock file
// (any letter case). Throws RuntimeFailure (naming the file) when a lock file
// cannot be checked.
bool databaseInUse(const std::string& path);

// databaseInUse for one database after another: the directory of the last
// one stays open, as a search's files come directory by directory.
class DatabaseUseCheck {
  public:
    DatabaseUseCheck() = default;
    ~DatabaseUseCheck();
    DatabaseUseCheck(const DatabaseUseCheck&) = delete;
    DatabaseUseCheck& operator=(const DatabaseUseCheck&) = delete;

    bool inUse(const std::string& path);

  private:
    std::string dir_; // empty until the first database (no directory name is empty)
    int dirFd_ = -1;  // -1 when dir_ cannot be opened
};

// Fails (" is in use by another program", through file.fail) when a program
// holds the file open through its lock file (any letter case). Lock files are
// only looked at, never created or changed.
void refuseWhenInUse(const MdbFile& file);

} // namespace varnex
