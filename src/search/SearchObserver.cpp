/*
 * Turns a file's search status into a fixed lower-case word.
 */
#include "search/SearchObserver.h"

namespace varnex {

const char* searchFileStatusName(SearchFileStatus status) {
    switch (status) {
    case SearchFileStatus::NotSearched:
        return "not_searched";
    case SearchFileStatus::Searched:
        return "searched";
    case SearchFileStatus::Skipped:
        return "skipped";
    case SearchFileStatus::Unreadable:
        return "unreadable";
    }
    // Reached only by a value that is none of the enumerators.
    return "not_searched";
}

} // namespace varnex
