#pragma once
// Where the index lives and whether a search uses it.

#include <string>

namespace varnex::index {

// The search's choice: the index file, or none.
struct IndexChoice {
    bool use = false;
    std::string file; // empty while use: no cache directory is known
};

// $XDG_CACHE_HOME/varnex/index.sqlite, else ~/.cache/varnex/index.sqlite
// ($HOME); empty when neither is set.
std::string defaultIndexFile();

} // namespace varnex::index
