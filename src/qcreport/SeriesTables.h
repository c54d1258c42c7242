#pragma once
// The tables of a series' page, from its drift analysis: the segment
// statistics as every table of them lists them (drift/SegmentFields.h), the
// breaks with their notes, and the rows beyond the control limits.

#include "qcreport/QcReport.h"

#include <string>

namespace varnex::qcreport {

// One row per statistic, one column per segment.
TextTable statisticsTable(const drift::DriftAnalysis& analysis);
// The given breaks among the rows (those the charts draw) and the suggested
// ones, in time order, each with its note.
TextTable breaksTable(const drift::DriftAnalysis& analysis);
// Each point beyond its segment's control limits, in time order: its date,
// OnCount/Beam, the side and its run database, named below directory when
// it lies there.
TextTable rowsBeyondTable(const drift::DriftAnalysis& analysis, const std::string& directory);

// A value with that many significant digits ("1234.6" for 5), whatever the locale.
std::string significantText(double value, int digits);

} // namespace varnex::qcreport
