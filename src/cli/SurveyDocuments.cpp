/*
 * Writes a survey as CSV or as one JSON document. The JSON goes out piece by piece through a
 * JsonWriter: the settings and heading line first, then each series with its report rows, then
 * what could not be read, and the outcome last. The series come from the list the caller passes,
 * in its order, while the files, directories and stray rows come from the whole result.
 */
#include "cli/SurveyDocuments.h"

#include "cli/Base64.h"
#include "cli/JsonCell.h"
#include "cli/JsonPath.h"
#include "cli/JsonWriter.h"
#include "cli/SurveyColumns.h"
#include "platform/EscapedText.h"
#include "survey/SurveyCsv.h"
#include "survey/SurveyReportRows.h"

namespace varnex::cli {

namespace {

// A row as the search's json document holds it, with its report line.
void writeRow(JsonWriter& json, const SearchReportRow& row) {
    // The members follow kRowColumns, so a column added to the drift list appears here without a
    // change.
    json.beginObject();
    for (const RowColumn& column : kRowColumns) {
        json.key(column.name);
        writeCell(json, column.cell(row));
        // A path can hold bytes that are not UTF-8, which a JSON text cannot carry exactly. The
        // base64 member right after "file" then gives the path's exact bytes; for a valid path it
        // is left out.
        if (std::string_view(column.name) == "file" && !isValidUtf8(row.file)) {
            json.key("file_bytes");
            json.text(base64(row.file));
        }
    }
    json.key("report_line");
    json.text(row.reportLine);
    json.endObject();
}

void writeSeries(JsonWriter& json, const survey::SurveyResult& result,
                 const survey::SurveySeries& series) {
    json.beginObject();
    // Worked out once for all the columns of the series.
    const survey::SeriesFigures figures = survey::seriesFigures(series);
    for (const SeriesColumn& column : kSeriesColumns) {
        json.key(column.name);
        writeCell(json, column.cell(series, figures));
    }
    // These members are not among kSeriesColumns, so the JSON document has them and the table does
    // not.
    json.key("motor");
    json.number(static_cast<long long>(series.key.motor));
    json.key("theoretical_position");
    json.number(series.theoreticalPosition);
    json.key("zero_beam_rows");
    json.number(static_cast<long long>(series.zeroBeamRows));
    json.key("report_rows");
    // Each report row is built when its turn comes and dropped once written, so the report rows of
    // a series are not all held a second time. A series without rows gets an empty array.
    json.beginArray();
    for (std::size_t i = 0; i < series.rows.size(); ++i)
        writeRow(json, survey::reportRow(result, series, i));
    json.endArray();
    json.endObject();
}

} // namespace

void writeSurveyCsv(std::ostream& out, const std::vector<const survey::SurveySeries*>& series) {
    out << survey::surveyCsv(series);
}

void writeSurveyJson(std::ostream& out, const survey::SurveyResult& result,
                     const std::vector<const survey::SurveySeries*>& series,
                     const survey::SurveySettings& settings) {
    // Each beginObject and beginArray needs its matching end in reverse order, and each key must
    // be followed by exactly one value. The pointers in series must not be null, as they are
    // dereferenced unchecked.
    JsonWriter json(out);
    json.beginObject();
    json.key("use_deadtime_correction");
    json.boolean(settings.useDeadtimeCorrection);
    json.key("warn_slope_percent_per_month");
    json.number(settings.rules.warnSlopePercentPerMonth);
    json.key("heading_line");
    json.text(result.headingLine);
    json.key("series");
    json.beginArray();
    for (const survey::SurveySeries* s : series)
        writeSeries(json, result, *s);
    json.endArray();
    // Files of any other status are passed over, so an empty array means that none was unreadable
    // or left unsearched.
    json.key("files_not_read");
    json.beginArray();
    for (const survey::SurveyFile& file : result.files)
        if (file.status == SearchFileStatus::Unreadable ||
            file.status == SearchFileStatus::NotSearched)
            json.rawValue("{" + pathMembers(file.path, "path") +
                          ",\"status\":" + jsonQuoted(searchFileStatusName(file.status)) +
                          ",\"message\":" + jsonQuoted(file.message) + "}");
    json.endArray();
    json.key("unreadable_directories");
    json.beginArray();
    for (const UnreadableDirectory& directory : result.unreadableDirectories)
        json.rawValue("{" + pathMembers(directory.path, "path") +
                      ",\"reason\":" + jsonQuoted(directory.reason) + "}");
    json.endArray();
    json.key("stray_rows");
    json.number(static_cast<long long>(result.strayRows));
    // Both members come from the one outcome: "complete" is true for Completed alone, and
    // "outcome" names which ending it was.
    json.key("complete");
    json.boolean(result.outcome == survey::SurveyOutcome::Completed);
    json.key("outcome");
    json.text(survey::surveyOutcomeName(result.outcome));
    json.endObject();
}

} // namespace varnex::cli
