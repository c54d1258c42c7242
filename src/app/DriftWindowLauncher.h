#pragma once
// Opens Drift windows: over the last search's rows from the main window's
// "&Drift" button and menu item, where a click on a point selects its
// report line in the log, and over any rows an opener is given (a series
// of the Survey window).

#include "search/SearchObserver.h"

#include <functional>
#include <string>
#include <vector>

namespace varnex::app {

class CoreBridge;
class FormMain;

// What a Drift window shows: the rows a search with criteria reports.
struct DriftSource {
    SearchCriteria criteria;
    std::vector<SearchReportRow> rows;
    std::size_t zeroBeamRows = 0;
    std::string incompleteness; // why the rows may not be all; empty when they are
    // The rows are the last search's, whose report lines the log holds.
    bool inLog = false;
};

// Opens a Drift window over the main window: a window of its own that
// stays above it and goes with it.
using DriftWindowOpener = std::function<void(const DriftSource&)>;

// Sets the main window's Drift hook; returns the opener it uses, which
// shares its folder last saved into.
DriftWindowOpener installDriftWindow(FormMain& window, CoreBridge& core);

} // namespace varnex::app
