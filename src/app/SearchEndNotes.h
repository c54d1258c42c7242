#pragma once
// What the log says after a search's report when the report does not hold
// everything: how far a cancelled search got, and each directory the walk
// could not read; and, once, that fewer readers worked than asked for. The
// Drift window's header says in short what the rows lack.

#include "search/SearchObserver.h"

#include <optional>
#include <string>
#include <vector>

namespace varnex::app {

// How a search ended, as far as the completeness of its rows goes.
struct SearchReach {
    std::optional<SearchOutcome> outcome; // none before the first search ends
    std::size_t files = 0;                // found by the walk
    std::size_t filesFinished = 0;        // searched, skipped or unreadable
    std::vector<UnreadableDirectory> unreadableDirectories;
    // Fewer reader processes than asked for could be started (the rows are
    // all there; the search only took longer).
    struct Readers {
        std::size_t working = 0;
        std::size_t asked = 0;
        std::string reason;
    };
    std::optional<Readers> readers;
};

// One log line each: "Search cancelled after 12 of 55 files.",
// "Directory not read: /data/x (Permission denied).", "2 of 8 database
// readers could be started: Too many open files."; none for a complete search
// that had every reader.
std::vector<std::string> searchEndNotes(const SearchReach& reach);

// The same in a few words for a header, empty for a complete search:
// "incomplete: cancelled after 12 of 55 files; 1 directory not read".
std::string incompletenessText(const SearchReach& reach);

} // namespace varnex::app
