/*
 * Turns the events of a search into one JSON document. What arrives before the report (criteria,
 * paths, unreadable directories) is kept until the document is open; rows are written at once into
 * an array that stays open between calls. Finished files and report lines belong after the rows,
 * so they are spooled as ready JSON text and replayed by searchEnded, which closes what
 * reportStarted opened.
 */
#include "cli/JsonOutput.h"

#include "cli/Base64.h"
#include "cli/DriftSummaryJson.h"
#include "cli/JsonCell.h"
#include "cli/JsonPath.h"
#include "cli/RowColumns.h"
#include "platform/EscapedText.h"

namespace varnex::cli {

namespace {

void writeCriteria(JsonWriter& json, const SearchCriteria& c, bool useDeadtimeCorrection) {
    json.beginObject();
    json.key("ElementSymbol");
    json.text(c.ElementSymbol);
    json.key("XrayLine");
    json.text(c.XrayLine);
    json.key("MotorNumber");
    json.number(static_cast<long long>(c.MotorNumber));
    json.key("SpectrometerCrystal");
    json.text(c.SpectrometerCrystal);
    json.key("KeV");
    json.number(c.KeV);
    json.key("SampleType");
    json.number(static_cast<long long>(c.SampleType));
    json.key("StandardNumber");
    json.number(static_cast<long long>(c.StandardNumber));
    json.key("UseDeadtimeCorrection");
    json.boolean(useDeadtimeCorrection);
    json.endObject();
}

// One member of "files", compact as the writer puts objects below the top levels.
std::string fileEntry(std::string_view pathMembers, SearchFileStatus status,
                      std::int32_t recordCount) {
    // Built as text and not through the writer, because an entry is made while the rows array is
    // still open and has to wait in a spool.
    std::string entry = "{";
    entry += pathMembers;
    entry += ",\"status\":";
    entry += jsonQuoted(searchFileStatusName(status));
    // The count is written only for a file that was searched, so that a missing count is not taken
    // for zero records.
    if (status == SearchFileStatus::Searched)
        entry += ",\"record_count\":" + std::to_string(recordCount);
    entry += '}';
    return entry;
}

} // namespace

void JsonOutput::searchStarted(const SearchCriteria& criteria, bool useDeadtimeCorrection) {
    criteria_ = criteria;
    useDeadtimeCorrection_ = useDeadtimeCorrection;
}

void JsonOutput::filesFound(const PathList& files) {
    // Kept as finished members without braces, so that searchEnded can add a status to them.
    for (std::string_view path : files)
        paths_.add(pathMembers(std::string(path), "path"));
}

void JsonOutput::directoriesUnreadable(const std::vector<UnreadableDirectory>& directories) {
    unreadable_ = directories;
}

void JsonOutput::reportStarted(const std::string&, float theoreticalPosition) {
    // Tells searchEnded that there is a document to close.
    begun_ = true;
    json_.beginObject();
    json_.key("criteria");
    writeCriteria(json_, criteria_, useDeadtimeCorrection_);
    json_.key("theoretical_position");
    json_.number(theoreticalPosition);
    json_.key("rows");
    // Left open on purpose: rowReported adds its elements, and searchEnded closes it.
    json_.beginArray();
}

void JsonOutput::fileFinished(std::size_t index, const SearchFileResult& file) {
    // The search finishes the files in list order, each it started.
    finished_.add(fileEntry(pathMembers(file.path, "path"), file.status, file.recordCount));
    // Relies on the list order: the files 0 to index are finished, so their number is index + 1.
    finishedCount_ = index + 1;
}

void JsonOutput::rowReported(const SearchReportRow& row) {
    json_.beginObject();
    for (const RowColumn& column : kRowColumns) {
        json_.key(column.name);
        writeCell(json_, column.cell(row));
        // The display form replaces bytes that are not UTF-8, so the exact name follows as base64.
        if (std::string_view(column.name) == "file" && !isValidUtf8(row.file)) {
            json_.key("file_bytes");
            json_.text(base64(row.file));
        }
    }
    json_.endObject();
    reportLines_.add(jsonQuoted(row.reportLine));
}

void JsonOutput::searchEnded(SearchOutcome outcome, const SearchTotals& totals) {
    // Without a report no object was opened, and closing one would fail on an empty stack of
    // levels.
    if (!begun_)
        return;
    begun_ = false;
    json_.endArray();
    json_.key("files");
    json_.beginArray();
    finished_.replay([this](std::string_view entry) { json_.rawValue(entry); });
    std::size_t index = 0;
    // The rest of the walk follows the finished files. With 5 paths and finishedCount_ 3, the
    // paths 0, 1 and 2 are skipped, as finished_ has given their entries, and 3 and 4 are written
    // as not searched.
    paths_.replay([&](std::string_view members) {
        if (index++ >= finishedCount_)
            json_.rawValue(fileEntry(members, SearchFileStatus::NotSearched, 0));
    });
    json_.endArray();
    json_.key("report_lines");
    json_.beginArray();
    reportLines_.replay([this](std::string_view line) { json_.rawValue(line); });
    json_.endArray();
    json_.key("unreadable_directories");
    json_.beginArray();
    for (const UnreadableDirectory& directory : unreadable_)
        json_.rawValue("{" + pathMembers(directory.path, "path") +
                       ",\"reason\":" + jsonQuoted(directory.reason) + "}");
    json_.endArray();
    json_.key("complete");
    json_.boolean(outcome == SearchOutcome::Completed && unreadable_.empty());
    json_.key("outcome");
    json_.text(searchOutcomeName(outcome));
    json_.key("zero_beam_rows");
    json_.number(static_cast<long long>(totals.zeroBeamRows));
    if (summary_) {
        json_.key("summary");
        writeDriftSummary(json_, *summary_);
    }
    json_.endObject();
}

const char* searchOutcomeName(SearchOutcome outcome) {
    switch (outcome) {
    case SearchOutcome::Completed:
        return "completed";
    case SearchOutcome::Refused:
        return "refused";
    case SearchOutcome::Stopped:
        return "stopped";
    case SearchOutcome::Cancelled:
        return "cancelled";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "stopped";
}

} // namespace varnex::cli
