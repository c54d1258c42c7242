#pragma once
// The drift analysis of a finished search's rows: in time order, cut into
// segments at the user's break dates and at the breaks the change-point
// search suggests, each with its statistics and individuals-chart limits.

#include "drift/ChangePoints.h"
#include "drift/ControlLimits.h"
#include "drift/DriftRow.h"
#include "drift/DuplicateRows.h"
#include "drift/GivenBreak.h"
#include "drift/RunRules.h"
#include "drift/SeriesStatistics.h"
#include "drift/SessionMeans.h"

#include <optional>
#include <string>
#include <vector>

namespace varnex::drift {

struct DriftSettings {
    // The user's breaks (a detector replaced, a crystal changed), in any
    // order: a new segment starts with the rows measured on that day.
    std::vector<GivenBreak> breaks;
    bool suggestBreaks = true;
    ChangePointSettings changePoints;
    // Each row a point, or each session's mean of the rows analysed (neither
    // the duplicates nor the rows without a beam or a date).
    DriftUnit unit = DriftUnit::Row;
};

struct DriftSegment {
    std::size_t begin = 0; // the segment's points: [begin, end) of DriftAnalysis::rows
    std::size_t end = 0;
    double firstDay = 0; // of its first and last row
    double lastDay = 0;
    // The user's break the segment starts with; none for the first segment
    // and one a suggested break starts.
    std::optional<GivenBreak> givenBreak;
    SeriesStatistics intensity; // OnCount/Beam
    SeriesStatistics offset;    // motor units
    ControlLimits limits;       // of the intensity
    std::optional<double> rsdPercent;
    // The intensity's trend in % of the mean per month, with its standard error.
    std::optional<double> slopePercentPerMonth;
    std::optional<double> slopePercentPerMonthError;
    // The offset's trend in motor units per month, with its standard error.
    std::optional<double> offsetSlopePerMonth;
    std::optional<double> offsetSlopePerMonthError;
    std::size_t warnings = 0;     // beyond the warning limits, within the control limits
    std::size_t outOfControl = 0; // beyond the control limits
    // The points the run rules 2 to 4 flag, per rule (a point may count under several).
    std::size_t twoOfThree = 0;
    std::size_t fourOfFive = 0;
    std::size_t eightOnOneSide = 0;

    std::size_t count() const { return end - begin; }
};

struct DriftAnalysis {
    // The points analysed, in time order: the rows, or per session mean one
    // row per session (SessionMeans::means); the vectors below go by them.
    std::vector<DriftRow> rows;
    std::vector<PointStatus> status;    // of each row against its segment's limits
    std::vector<RunRules> runRules;     // of each row, within its segment
    std::vector<std::size_t> segmentOf; // of each row
    std::vector<DriftSegment> segments; // in time order
    // The user's, whole days, ascending, once each (a day given twice keeps
    // the note given last, unless that is empty).
    std::vector<GivenBreak> givenBreaks;
    std::vector<double> suggestedBreaks; // found in the data, whole days, ascending
    DriftUnit unit = DriftUnit::Row;
    // The report lines of the rows each point stands for, in time order.
    std::vector<std::vector<std::size_t>> pointLines;
    std::size_t rowCount = 0;     // the rows the points stand for
    std::size_t sessionCount = 0; // the sessions among them, whatever the unit
    // Rows left out: without a beam reading (the intensity not finite) and
    // without a date. A front end adds the zero-beam rows the search never reported.
    std::size_t zeroBeamRows = 0;
    std::size_t undatedRows = 0;
    // Rows left out as the same measurement as an earlier row.
    DuplicateRows duplicates;
};

DriftAnalysis analyseDrift(std::vector<DriftRow> rows, const DriftSettings& settings = {});
// The same for rows a DuplicateFilter passed; duplicates is what it left out.
DriftAnalysis analyseDrift(std::vector<DriftRow> rows, DuplicateRows duplicates,
                           const DriftSettings& settings = {});

// Whether a break on day falls among the dated rows, from the first row's day
// to the end of the last row's: only those are drawn and listed, since
// thousands of remembered dates outside them would show nothing.
bool amongRows(const DriftAnalysis& analysis, double day);

// "YYYY-MM-DD" of the day a value of DriftRow::day falls on.
std::string isoDate(double day);
// "YYYY-MM-DD HH:MM:SS" of a value of DriftRow::day.
std::string isoDateTime(double day);

} // namespace varnex::drift
