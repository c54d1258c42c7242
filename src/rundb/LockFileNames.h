#pragma once
// The ".ldb" lock files of a directory, from one listing of it: a search
// looks for the lock file of every database of a directory, and listing the
// whole directory each time would make a directory's cost grow with the
// square of its size. The listing is made again whenever the directory has
// changed since (its modification time), so a lock file created meanwhile is
// still seen.

#include <optional>
#include <string>
#include <vector>

namespace varnex {

// The names of the entries of the open directory dirFd (opened for reading)
// that equal wanted, a name ending in ".ldb", without regard to letter case;
// nothing when the directory cannot be listed.
std::optional<std::vector<std::string>> lockFilesNamed(int dirFd, const std::string& wanted);

} // namespace varnex
