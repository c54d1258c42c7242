#pragma once
// The state of searching, owned by the front end for the life of the
// program: the search controls, the conditions the last Search press saved,
// the deadtime switch and the cancel request of the status window.

#include "config/tables/ElementTable.h"
#include "index/IndexLocation.h"
#include "reader/ReaderPool.h"
#include "rundb/SearchCriteria.h"
#include "search/DirectorySearch.h"
#include "search/SearchControls.h"

#include <array>
#include <atomic>
#include <string>

namespace varnex {

struct SearchSession {
    SearchControls controls; // the main window's search controls
    SearchCriteria criteria; // filled by VarnexSave
    bool UseDeadtimeCorrection = true;
    // Set by the status window (on another thread in the desktop program),
    // polled by the search run.
    std::atomic<bool> CancelRequested = false;
    ReaderPoolSettings readers; // the reader processes the search reads databases in
    SymbolicLinks links = SymbolicLinks::Follow; // what the walk does with a link
    // The index of the databases read before; the front ends turn it on.
    index::IndexChoice index;

    // Each element's default x-ray line as the element box proposes it: the
    // element table's line until a search with another K or L alpha line
    // replaces it in memory (VarnexSave). Filled by VarnexLoad.
    std::array<std::string, kElementRows> DefaultXray;
};

} // namespace varnex
