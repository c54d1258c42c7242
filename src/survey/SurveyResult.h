#pragma once
// What a survey found: every series of standard counts below a directory,
// each with the report lines a search for it writes, its drift analysis and
// its status, and what became of each database of the walk.

#include "drift/DriftAnalysis.h"
#include "search/DirectorySearch.h"
#include "search/SearchObserver.h"
#include "search/SearchReport.h"
#include "survey/SeriesKey.h"
#include "survey/SeriesStatus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnex::survey {

// What a series' rows share of their query rows, as stored: the letter case
// of a text or a voltage may differ between databases, so a series has one
// or a few of these.
struct SeriesLabel {
    std::string symbol;
    std::string xray;
    double motor = 0;
    std::string crystal;
    double kilovolts = 0;
    double standard = 0;
};

// A report row as the survey keeps it: the numbers of its line, its database
// and its label by index. The search's row and its line are made from it when
// an output asks for them (SurveyReportRows.h).
struct SurveyRow {
    std::optional<double> dateTime; // Line.DateTime
    std::uint32_t file = 0;         // in SurveyResult::files
    std::uint32_t label = 0;        // in SurveySeries::labels
    SearchRowNumbers numbers;
};

struct SurveySeries {
    SeriesKey key;
    // The spectrometer's label as the search box lists it; empty when the
    // installation has no spectrometer for the motor.
    std::string spectrometer;
    // Why the series has no statistics: the message a search for it would
    // show (an element, line, crystal or spectrometer the installation does
    // not know). Empty when the series is reported.
    std::string reason;
    float theoreticalPosition = 0;
    // The search's report rows, in its order: files in walk order, each in
    // the physical order of its Count table. Empty when reason is set.
    std::vector<SurveyRow> rows;
    std::vector<SeriesLabel> labels; // of rows

    std::int64_t zeroBeamRows = 0; // rows left out, as the search leaves them out
    std::int64_t rowsFound = 0;    // rows of the query, reported or not
    drift::DriftAnalysis drift;    // of rows; empty when reason is set
    SeriesJudgement judgement;
};

// What became of one database of the walk. A database a search would stop
// on (in use, damaged, failing) does not stop the survey: it is listed as
// unreadable with the message, and the survey is incomplete.
struct SurveyFile {
    std::string path; // as the walk found it
    SearchFileStatus status = SearchFileStatus::NotSearched;
    std::string message;        // why it was not read; empty when it was
    bool stopsSearch = false;   // a search stops on it: the survey is incomplete
    std::int64_t rows = 0;      // standard rows read from it
    std::int64_t strayRows = 0; // of those, rows no search can ask for
};

enum class SurveyOutcome {
    Completed,  // every database was read, every directory listed
    Incomplete, // a database or directory could not be read: the series lack its rows
    Refused,    // nothing to survey: no directory, no database, or the installation refused
    Cancelled,  // the user cancelled; the series hold the databases read so far
};

// "completed", "incomplete", "refused", "cancelled".
const char* surveyOutcomeName(SurveyOutcome outcome);

struct SurveyResult {
    SurveyOutcome outcome = SurveyOutcome::Refused;
    std::string refusal;              // why, for Refused
    std::string headingLine;          // the line above the report lines, as the search's
    std::string columnSeparator;      // between the report lines' columns, as the search's
    std::vector<SurveySeries> series; // ordered by key
    std::vector<SurveyFile> files;    // every database of the walk, in walk order
    std::vector<UnreadableDirectory> unreadableDirectories;
    // Rows of standards that no search can ask for (see seriesKeyOf), summed
    // over the files: listed, never grouped.
    std::int64_t strayRows = 0;
};

} // namespace varnex::survey
