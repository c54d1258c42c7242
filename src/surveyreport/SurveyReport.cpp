/*
 * Lays out a survey as a QC report: what was searched, the rules applied, the count of each
 * status, a table of series and a page for each series chosen. surveyReport puts it together from
 * the helpers above it, which take their values from seriesFigures and write "-" for one that is
 * missing. The table and the pages come from two separate lists, so a series can be in the table
 * without having a page. Both lists are sorted by status first, and the counts, table and pages
 * follow from them.
 */
#include "surveyreport/SurveyReport.h"

#include "config/Configuration.h"
#include "drift/DayRange.h"
#include "drift/DriftUnitText.h"
#include "drift/FixedText.h"
#include "misc/Numbers.h"
#include "qcreport/SeriesTables.h"
#include "survey/SeriesFigures.h"
#include "version/Version.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>

namespace varnex::survey {

namespace {

using qcreport::Entry;
using qcreport::TextTable;

std::string dateText(const std::optional<double>& day) {
    return day ? drift::isoDate(*day) : "-";
}

// Rounds to significant digits, which suits means of very different size; fixedOrDash below keeps
// a fixed number of decimals, for percentages.
std::string numberText(const std::optional<double>& value, int digits) {
    return value ? qcreport::significantText(*value, digits) : "-";
}

std::string fixedOrDash(const std::optional<double>& value, int decimals) {
    return value ? drift::fixedText(*value, decimals) : "-";
}

// "+0.42", the slope of the last segment in % of its mean per month.
std::string slopeText(const SeriesFigures& f) {
    if (!f.slopePercentPerMonth)
        return "-";
    // The plus is added here for zero and above, while a negative slope brings its own sign: 0.42
    // gives "+0.42" and -0.42 gives "-0.42".
    return (*f.slopePercentPerMonth >= 0 ? "+" : "") + drift::fixedText(*f.slopePercentPerMonth, 2);
}

// "± 0.11", its standard error.
std::string slopeErrorText(const SeriesFigures& f) {
    return f.slopeError ? "± " + drift::fixedText(*f.slopeError, 2) : "-";
}

// The days the settings keep, as the user gave them (--until is inclusive).
drift::DayRange rangeOf(const SurveySettings& settings) {
    drift::DayRange range;
    range.since = settings.since;
    // The settings keep the first day left out, the range the last day kept: before = 100 becomes
    // until = 99.
    if (settings.before)
        range.until = *settings.before - 1;
    return range;
}

// The days of every series' dated rows.
std::optional<drift::DayRange> daysMeasured(const std::vector<SurveySeries>& series) {
    std::optional<drift::DayRange> days;
    for (const SurveySeries& s : series) {
        const SeriesFigures f = seriesFigures(s);
        // A series without dated rows has no say in the range; if none has any, the result stays
        // empty and surveyReport takes that as nothing measured.
        if (!f.firstDay || !f.lastDay)
            continue;
        if (!days)
            days = drift::DayRange{f.firstDay, f.lastDay};
        // Widens the range at both ends: days 10 to 20 and then 5 to 12 give 5 to 20. For the
        // first dated series this changes nothing.
        days->since = std::min(*days->since, *f.firstDay);
        days->until = std::max(*days->until, *f.lastDay);
    }
    return days;
}

std::string seriesTitle(const SurveySeries& s, const SeriesFigures& f) {
    return s.key.element + " " + s.key.xray + ", spectrometer " + f.spectrometer + ", " +
           s.key.crystal + ", " + ShortestNumberText(s.key.kilovolts) + " kV, standard " +
           std::to_string(s.key.standard);
}

void sortByStatus(std::vector<const SurveySeries*>& series) {
    // Compares the enum's values, so the declaration order of SeriesStatus is the order of the
    // report, Out first. The sort is stable, so series of equal status keep the order they were
    // given in.
    std::stable_sort(series.begin(), series.end(),
                     [](const SurveySeries* a, const SurveySeries* b) {
                         return a->judgement.status < b->judgement.status;
                     });
}

TextTable seriesTable(const std::vector<const SurveySeries*>& listed) {
    // The latest value is on the series' page: the line has no room for it.
    TextTable table{{"Status", "Element", "Line", "Spec", "Crystal", "kV", "Std", "Rows", "First",
                     "Last", "Mean", "RSD %", "Slope %/month", "Error", "Last break"},
                    {false, false, false, false, false, true, true, true, false, false, true, true,
                     true, true, false},
                    {},
                    0};
    for (const SurveySeries* s : listed) {
        const SeriesFigures f = seriesFigures(*s);
        table.rows.push_back({seriesStatusName(s->judgement.status), s->key.element, s->key.xray,
                              f.spectrometer, s->key.crystal, ShortestNumberText(s->key.kilovolts),
                              std::to_string(s->key.standard), std::to_string(f.rows),
                              dateText(f.firstDay), dateText(f.lastDay), numberText(f.mean, 5),
                              fixedOrDash(f.rsdPercent, 2), slopeText(f), slopeErrorText(f),
                              dateText(f.lastBreak)});
    }
    return table;
}

std::vector<Entry> statusCounts(const std::vector<const SurveySeries*>& listed) {
    // An ordered map, so the entries come out in the order of the enum, as the table does. A
    // status that no listed series has gets no entry.
    std::map<SeriesStatus, std::size_t> counts;
    for (const SurveySeries* s : listed)
        ++counts[s->judgement.status];
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    for (const auto& [status, count] : counts)
        entries.push_back({seriesStatusName(status), std::to_string(count)});
    return entries;
}

// States the rules in words, with the numbers taken from the settings in force. The 3σ, the 2σ and
// the 2 of 3 points are written out in the text, so a change to those rules in the judgement must
// be made here too.
std::vector<Entry> criteria(const SurveySettings& settings) {
    const StatusRules& rules = settings.rules;
    std::string breaks;
    // Several given breaks are joined by "; ", and with none the entry below reads "none".
    for (const drift::GivenBreak& given : settings.drift.breaks)
        breaks += (breaks.empty() ? "" : "; ") + drift::givenBreakLabel(given);
    return {
        {"Series", "the on-peak counts of every standard, one series per element, x-ray line, "
                   "spectrometer, crystal, voltage and standard number"},
        {"Sub-directories", settings.recurse ? "searched" : "not searched"},
        {"Symbolic links", settings.links == SymbolicLinks::Follow ? "followed" : "left out"},
        {"Deadtime correction", settings.useDeadtimeCorrection ? "applied" : "not applied"},
        {"Drift points", settings.drift.unit == drift::DriftUnit::SessionMean
                             ? "the mean of each session"
                             : "each row"},
        {"Breaks given", breaks.empty() ? "none" : breaks},
        {"Breaks suggested", settings.drift.suggestBreaks ? "where the data change level" : "no"},
        {"Status out", "a point of the latest session beyond its segment's 3σ control limits"},
        {"Status warn", "2 of the last 3 points beyond 2σ on one side; a break suggested within " +
                            ShortestNumberText(rules.recentBreakDays) +
                            " days of the latest row; or the last segment's slope beyond " +
                            ShortestNumberText(rules.warnSlopePercentPerMonth) +
                            " % of its mean per month, significant, over at least " +
                            ShortestNumberText(rules.minimumTrendDays) + " days"},
        {"Status too-few",
         "fewer than " + std::to_string(rules.minimumRows) + " rows, or in the last segment"},
        {"Status unknown", "the installation does not know the series"},
    };
}

// Gathers what one page shows: figures as text, then the drift analysis with the tables made from
// it. The latest value appears here because the series table leaves it out.
qcreport::SeriesPage seriesPage(const SurveySeries& s, const std::string& directory) {
    const SeriesFigures f = seriesFigures(s);
    qcreport::SeriesPage page;
    page.title = seriesTitle(s, f);
    page.status = seriesStatusName(s.judgement.status);
    page.reasons = f.reasons;
    page.figures = {
        {"Report rows", std::to_string(f.rows)},
        {"Points", s.drift.rows.empty() ? "none" : drift::pointsText(s.drift)},
        {"First", dateText(f.firstDay)},
        {"Last", dateText(f.lastDay)},
        {"Latest", numberText(f.latest, 5)},
        {"Mean", numberText(f.mean, 5)},
        {"RSD %", fixedOrDash(f.rsdPercent, 2)},
        {"Slope %/month", slopeText(f) + " " + slopeErrorText(f)},
        {"Last break", dateText(f.lastBreak)},
    };
    page.analysis = s.drift;
    page.statistics = qcreport::statisticsTable(s.drift);
    page.breaks = qcreport::breaksTable(s.drift);
    page.rowsBeyond = qcreport::rowsBeyondTable(s.drift, directory);
    return page;
}

} // namespace

std::string madeAtNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // Uses UTC, so the text does not depend on the machine's time zone, and gmtime_r, which fills
    // the local variable instead of a buffer shared between threads.
    gmtime_r(&now, &utc);
    // The format gives 20 characters for a four-digit year, as in "2031-04-05 06:07 UTC", so 32
    // leave room for the closing null.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

ReportOrigin reportOrigin(const Configuration& config) {
    const GeneralSettings& general = config.settings.general;
    ReportOrigin origin;
    origin.installation = general.UserName;
    // Name and title are joined by a comma if both are there; either one stands alone without it,
    // and with neither the installation stays empty, which surveyReport shows as "-".
    if (!general.Title.empty())
        origin.installation += (origin.installation.empty() ? "" : ", ") + general.Title;
    origin.programDirectory = config.files.ProgramDirectory;
    origin.madeAt = madeAtNow();
    origin.madeBy = "varnex " + std::string(kVersionText);
    return origin;
}

std::vector<const SurveySeries*> seriesOfStatuses(const std::vector<const SurveySeries*>& series,
                                                  const std::set<SeriesStatus>& statuses) {
    std::vector<const SurveySeries*> chosen;
    std::copy_if(series.begin(), series.end(), std::back_inserter(chosen),
                 [&statuses](const SurveySeries* s) {
                     // An empty set means no filter: all the series are chosen.
                     return statuses.empty() || statuses.contains(s->judgement.status);
                 });
    sortByStatus(chosen);
    return chosen;
}

// Takes both lists by value, since it sorts them and drops entries from paged; the caller's lists
// keep their order and content.
qcreport::QcReport surveyReport(const SurveyResult& result, const SurveySettings& settings,
                                std::vector<const SurveySeries*> listed,
                                std::vector<const SurveySeries*> paged, const ReportOrigin& origin,
                                qcreport::Paper paper) {
    sortByStatus(listed);
    sortByStatus(paged);
    const drift::DayRange range = rangeOf(settings);
    const std::string rangeWords = range.isOpen() ? "all dates" : drift::rangeText(range);
    // Measured over all series of the result, not just those listed, so a filter by status that
    // leaves the list empty does not make the report say that nothing was measured.
    const std::optional<drift::DayRange> measured = daysMeasured(result.series);

    qcreport::QcReport report;
    report.paper = paper;
    report.title = "Standards QC report";
    report.runningHeader =
        (origin.installation.empty() ? std::string() : origin.installation + "  ·  ") +
        "Standards QC report, " + rangeWords;
    report.about = {
        {"Installation", origin.installation.empty() ? "-" : origin.installation},
        {"Program directory", origin.programDirectory},
        {"Searched directory", settings.directory},
        {"Dates", rangeWords},
        {"Rows measured", measured ? drift::rangeText(*measured) : "none"},
        {"Made", origin.madeAt + " by " + origin.madeBy},
    };
    if (result.outcome != SurveyOutcome::Completed)
        report.about.push_back(
            {"Survey", std::string(surveyOutcomeName(result.outcome)) +
                           ": the series lack the rows of what could not be read"});
    report.criteria = criteria(settings);
    report.counts = statusCounts(listed);
    report.series = seriesTable(listed);
    // A series without a row in the dates asked for has nothing to draw; one
    // the installation does not know has its reason to tell.
    std::size_t blank = 0;
    // Counts while it selects. std::erase_if asks once per series, and blank is captured by
    // reference, so the count holds even if the algorithm copies the predicate.
    const auto pageless = [&blank](const SurveySeries* s) {
        const bool none = seriesFigures(*s).rows == 0 && s->reason.empty();
        blank += none ? 1 : 0;
        return none;
    };
    std::erase_if(paged, pageless);
    // Written for one or more: 1 gives "1 series has", 3 gives "3 series have". The count is of
    // series taken out of paged, which may differ from the blank ones in the table.
    if (blank > 0)
        report.tableNote = std::to_string(blank) + (blank == 1 ? " series has" : " series have") +
                           " no row in the dates asked for, and no page of its own.";
    if (!measured)
        report.emptyNote = "The run databases below " + settings.directory +
                           " hold no measurement of a standard" +
                           (range.isOpen() ? std::string() : " dated " + rangeWords) +
                           ": there is no series to report.";
    if (!measured)
        paged.clear(); // the one page says so
    // Runs after the sort and the removals, so the pages follow the order of status and each has
    // rows to draw or a reason to tell.
    for (const SurveySeries* s : paged)
        report.pages.push_back(seriesPage(*s, settings.directory));
    return report;
}

} // namespace varnex::survey
