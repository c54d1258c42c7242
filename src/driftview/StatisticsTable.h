#pragma once
// The segment statistics beside the charts: one column per segment, one row
// per statistic, as the statistics CSV lists them.

#include "drift/DriftAnalysis.h"

class QTableWidget;

namespace varnex::driftview {

void fillStatisticsTable(QTableWidget& table, const drift::DriftAnalysis& analysis);

} // namespace varnex::driftview
