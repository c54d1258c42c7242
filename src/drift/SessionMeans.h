#pragma once
// Rows of one session are not independent: measured one after another on
// one day from one setting-up, they scatter less among themselves than the
// sessions do. Averaged per session, each session counts once in the limits,
// the run rules and the slopes' standard errors.

#include "drift/DriftRow.h"

#include <cstddef>
#include <vector>

namespace varnex::drift {

// What a point of the drift analysis stands for.
enum class DriftUnit {
    Row,         // one row
    SessionMean, // the rows of one calendar day in one run database, averaged
};

struct SessionMeans {
    // One per session, in time order: the means of its rows' times,
    // intensities and offsets, its file and its first row's report line; no
    // stored measurement.
    std::vector<DriftRow> means;
    // The report lines of each session's rows, in time order.
    std::vector<std::vector<std::size_t>> lines;
};

// rows: in time order, each with a date. A session's time is its rows' mean
// time, at which a steady drift passes through their mean intensity, so that
// the slopes through the means keep the slopes through the rows.
SessionMeans sessionMeans(const std::vector<DriftRow>& rows);

} // namespace varnex::drift
