/*
 * Cuts a series of dated rows into segments and describes each with its statistics, limits and
 * flags. The rows are first freed of duplicates and of those that cannot be analysed, sorted by
 * time, and turned into points, either the rows themselves or session means. Given breaks then
 * split the points into pieces, and the change-point search may cut each piece further on its
 * daily means. The resulting starts, in ascending order, are turned into segments, and status,
 * segmentOf and the segments' begin and end all index analysis.rows.
 */
#include "drift/DriftAnalysis.h"

#include "calendar/JetDate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnex::drift {

namespace {

// Leaves out the rows that cannot be analysed, counting them, and orders the
// rest by time (rows of the same instant keep their order).
void keepAnalysable(std::vector<DriftRow>& rows, DriftAnalysis& analysis) {
    // The intensity is tested first, so a row lacking both a finite intensity and a date is
    // counted once, under zeroBeamRows.
    std::erase_if(rows, [&analysis](const DriftRow& row) {
        if (!std::isfinite(row.intensity)) {
            ++analysis.zeroBeamRows;
            return true;
        }
        if (!row.day || !std::isfinite(*row.day)) {
            ++analysis.undatedRows;
            return true;
        }
        return false;
    });
    // The comparison reads the day unchecked, so undated rows must be gone by now.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DriftRow& a, const DriftRow& b) { return *a.day < *b.day; });
}

// Makes the analysable rows, in time order, the analysis's points.
void takePoints(std::vector<DriftRow> rows, DriftUnit unit, DriftAnalysis& analysis) {
    // The sessions are formed for either unit, because sessionCount is reported even when the
    // points are single rows.
    SessionMeans sessions = sessionMeans(rows);
    analysis.unit = unit;
    analysis.rowCount = rows.size();
    analysis.sessionCount = sessions.means.size();
    if (unit == DriftUnit::SessionMean) {
        analysis.rows = std::move(sessions.means);
        analysis.pointLines = std::move(sessions.lines);
        return;
    }
    // The report lines are copied before the rows are moved away.
    for (const DriftRow& row : rows)
        analysis.pointLines.push_back({row.reportLine});
    analysis.rows = std::move(rows);
}

// The rows' calendar days and the intensity's mean on each.
struct DailyMeans {
    std::vector<double> days;
    std::vector<double> means;
    std::vector<std::size_t> firstRow; // of each day
};

// Needs rows in time order, as a day is closed as soon as another begins. The last mean holds a
// running sum until then; the final division after the loop closes the last day.
DailyMeans dailyMeans(const std::vector<DriftRow>& rows, std::size_t begin, std::size_t end) {
    DailyMeans daily;
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double day = std::floor(*rows[i].day);
        if (daily.days.empty() || day != daily.days.back()) {
            if (count > 0)
                daily.means.back() /= static_cast<double>(count);
            daily.days.push_back(day);
            daily.means.push_back(0);
            daily.firstRow.push_back(i);
            count = 0;
        }
        daily.means.back() += rows[i].intensity;
        ++count;
    }
    if (count > 0)
        daily.means.back() /= static_cast<double>(count);
    return daily;
}

// The suggested break between two measured days: the middle of the gap, so
// that a change between two sessions is dated to within half the gap.
double breakBetween(double lastDayBefore, double firstDayAfter) {
    // For whole days the result lies after the last day before and no later than the first day
    // after: 10 and 15 give 10 + floor(6 / 2) = 13, and the neighbours 10 and 11 give 11.
    return lastDayBefore + std::floor((firstDayAfter - lastDayBefore + 1) / 2);
}

std::optional<double> percentOf(std::optional<double> value, double mean) {
    if (!value || mean == 0)
        return std::nullopt;
    // Dividing by the size of the mean keeps the sign of the value, so a falling slope stays
    // negative even about a negative mean.
    return *value / std::fabs(mean) * 100;
}

// Also appends the run rules' flags of the segment's rows to runRules.
DriftSegment describeSegment(const std::vector<DriftRow>& rows, std::size_t begin, std::size_t end,
                             std::vector<RunRules>& runRules) {
    std::vector<double> days, intensities, offsets;
    for (std::size_t i = begin; i < end; ++i) {
        days.push_back(*rows[i].day);
        intensities.push_back(rows[i].intensity);
        offsets.push_back(rows[i].offset);
    }
    DriftSegment s;
    s.begin = begin;
    s.end = end;
    s.firstDay = days.front();
    s.lastDay = days.back();
    s.intensity = describeSeries(days, intensities);
    s.offset = describeSeries(days, offsets);
    s.limits = controlLimits(s.intensity);
    for (RunRules flags : runRuleFlags(s.limits, days, intensities)) {
        runRules.push_back(flags);
        s.twoOfThree += (flags & kTwoOfThree) != 0;
        s.fourOfFive += (flags & kFourOfFive) != 0;
        s.eightOnOneSide += (flags & kEightOnOneSide) != 0;
    }
    s.rsdPercent = percentOf(s.intensity.standardDeviation, s.intensity.mean);
    const auto perMonth = [](std::optional<double> perDay) {
        return perDay ? std::optional<double>(*perDay * kDaysPerMonth) : std::nullopt;
    };
    // Rows that all share one instant have no slope over time, so the slope fields stay unset.
    const bool sloped = days.back() > days.front();
    if (sloped) {
        s.slopePercentPerMonth = percentOf(perMonth(s.intensity.trend.slope), s.intensity.mean);
        s.offsetSlopePerMonth = perMonth(s.offset.trend.slope);
    }
    s.slopePercentPerMonthError =
        percentOf(perMonth(s.intensity.trend.slopeError), s.intensity.mean);
    s.offsetSlopePerMonthError = perMonth(s.offset.trend.slopeError);
    return s;
}

// The breaks on whole days, ascending, once each.
std::vector<GivenBreak> orderedBreaks(const std::vector<GivenBreak>& breaks) {
    // Breaks falling on the same day merge into one, and the last note that isn't empty wins:
    // notes "a", "" and "b" leave "b". Days that aren't finite are dropped.
    std::vector<GivenBreak> ordered;
    for (const GivenBreak& given : breaks)
        if (std::isfinite(given.day))
            ordered.push_back({std::floor(given.day), given.note});
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const GivenBreak& a, const GivenBreak& b) { return a.day < b.day; });
    std::vector<GivenBreak> once;
    for (GivenBreak& given : ordered) {
        if (once.empty() || once.back().day != given.day)
            once.push_back(std::move(given));
        else if (!given.note.empty())
            once.back().note = std::move(given.note);
    }
    return once;
}

// A row that begins a segment, and the user's break that starts it, if one does.
struct SegmentStart {
    std::size_t row;
    const GivenBreak* givenBreak;
};

} // namespace

// The duplicates are taken out before the rows are moved on, as leaveOutDuplicates works on the
// same vector.
DriftAnalysis analyseDrift(std::vector<DriftRow> rows, const DriftSettings& settings) {
    DuplicateRows duplicates = leaveOutDuplicates(rows);
    return analyseDrift(std::move(rows), std::move(duplicates), settings);
}

DriftAnalysis analyseDrift(std::vector<DriftRow> rows, DuplicateRows duplicates,
                           const DriftSettings& settings) {
    DriftAnalysis analysis;
    analysis.duplicates = std::move(duplicates);
    keepAnalysable(rows, analysis);
    takePoints(std::move(rows), settings.unit, analysis);
    // The segments and indices below refer to these points, so analysis.rows must not change from
    // here on.
    const std::vector<DriftRow>& all = analysis.rows;

    analysis.givenBreaks = orderedBreaks(settings.breaks);
    const std::vector<GivenBreak>& given = analysis.givenBreaks;

    // The user's breaks cut the rows into pieces; the search looks inside each.
    std::vector<SegmentStart> starts;
    std::size_t pieceBegin = 0;
    auto breakIt = given.begin();
    while (pieceBegin < all.size()) {
        // Several breaks can fall in a gap without rows; all are consumed here and the latest is
        // credited with the start.
        const GivenBreak* startedBy = nullptr; // the last break on or before the piece's first day
        while (breakIt != given.end() && breakIt->day <= *all[pieceBegin].day)
            startedBy = &*breakIt++;
        // The next break is now later than the piece's first row, so the piece holds at least that
        // row and the loop moves on. A row at the break's day or later belongs to the next piece.
        std::size_t pieceEnd = all.size();
        if (breakIt != given.end())
            pieceEnd = static_cast<std::size_t>(
                std::lower_bound(all.begin() + static_cast<std::ptrdiff_t>(pieceBegin), all.end(),
                                 breakIt->day,
                                 [](const DriftRow& row, double day) { return *row.day < day; }) -
                all.begin());
        // The first piece begins with the data, so a break on or before its first row is not
        // credited with starting it.
        starts.push_back({pieceBegin, pieceBegin > 0 ? startedBy : nullptr});
        if (settings.suggestBreaks) {
            const DailyMeans daily = dailyMeans(all, pieceBegin, pieceEnd);
            for (std::size_t cut :
                 findChangePoints(daily.days, daily.means, settings.changePoints)) {
                // A cut is an index into the days, not the rows, and is turned into the first row
                // of its day. It is above 0, which makes the day before it readable.
                starts.push_back({daily.firstRow[cut], nullptr});
                analysis.suggestedBreaks.push_back(
                    breakBetween(daily.days[cut - 1], daily.days[cut]));
            }
        }
        pieceBegin = pieceEnd;
    }

    analysis.status.resize(all.size(), PointStatus::InControl);
    analysis.segmentOf.resize(all.size(), 0);
    // Each segment ends where the next one starts, so together they cover all points without gaps.
    // Going through them in order also appends the run rule flags in row order.
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1].row : all.size();
        DriftSegment segment = describeSegment(all, starts[k].row, end, analysis.runRules);
        if (starts[k].givenBreak)
            segment.givenBreak = *starts[k].givenBreak;
        for (std::size_t i = segment.begin; i < segment.end; ++i) {
            analysis.segmentOf[i] = k;
            analysis.status[i] = segment.limits.statusOf(*all[i].day, all[i].intensity);
            segment.warnings += analysis.status[i] == PointStatus::Warning;
            segment.outOfControl += analysis.status[i] == PointStatus::OutOfControl;
        }
        analysis.segments.push_back(segment);
    }
    return analysis;
}

// The upper bound reaches one day past the last row, so a break set shortly after it still counts
// as among the rows.
bool amongRows(const DriftAnalysis& a, double day) {
    return !a.rows.empty() && a.rows.front().day && a.rows.back().day &&
           day >= *a.rows.front().day && day <= *a.rows.back().day + 1;
}

std::string isoDate(double day) {
    return calendar::isoDate(calendar::civilDateOfLineDay(day));
}

std::string isoDateTime(double day) {
    return calendar::isoDateTime(calendar::civilDateTimeOfLineDay(day), ' ');
}

} // namespace varnex::drift
