#pragma once
// The statistics of a segment as texts, in the order every table of them
// shows them: the window's table and the statistics CSV share this list.

#include "drift/DriftAnalysis.h"

#include <array>
#include <string>

namespace varnex::drift {

struct SegmentField {
    const char* heading; // for a reader
    const char* name;    // a CSV column
    std::string (*text)(const DriftSegment&);
};

extern const std::array<SegmentField, 20> kSegmentFields;

// One line per segment, the fields' names first; numbers with a point.
std::string driftStatisticsCsv(const DriftAnalysis& analysis);

} // namespace varnex::drift
