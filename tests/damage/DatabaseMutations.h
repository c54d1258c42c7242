#pragma once
// Deterministic damage to a Jet 4 database: the file cut at and between page
// boundaries, pages zeroed or copied over others, and bytes changed where
// each kind of page keeps its structure (the file header, table definitions
// and the catalog's, usage maps, data pages and their row offsets).

#include "support/DatabaseBytes.h"

#include <functional>
#include <string>
#include <vector>

namespace varnex::test {

struct DatabaseMutation {
    std::string kind; // "cut at a page boundary", "page zeroed", "byte changed", ...
    std::string name; // "page 47 (data) zeroed", "cut after page 12", ...
    std::function<void(DatabaseBytes&)> apply;
    // A byte inside a stored row: a value, or a bit of the row's null mask,
    // may change into another valid one that no check can tell from the real.
    bool changesStoredValue = false;
};

// The same list for the same file, every time.
std::vector<DatabaseMutation> MutationsOf(const DatabaseBytes& original);

} // namespace varnex::test
