#include "cli/DriftSummaryJson.h"

#include "cli/GivenBreaksJson.h"
#include "cli/JsonPath.h"
#include "drift/DriftUnitText.h"
#include "drift/SegmentFields.h"

#include <cstring>
#include <string>
#include <vector>

namespace varnex::cli {

namespace {

void writeDates(JsonWriter& json, const std::vector<double>& days) {
    json.beginArray();
    for (double day : days)
        json.text(drift::isoDate(day));
    json.endArray();
}

void writeValue(JsonWriter& json, const drift::SegmentField& field, const drift::SegmentValue& v) {
    switch (field.kind) {
    case drift::SegmentFieldKind::Date:
        if (v.number)
            json.text(drift::isoDate(*v.number));
        else
            json.null();
        return;
    case drift::SegmentFieldKind::Count:
        json.number(static_cast<long long>(v.count));
        return;
    case drift::SegmentFieldKind::Number:
        json.optionalNumber(v.number);
        return;
    case drift::SegmentFieldKind::Word:
        json.text(v.word);
        return;
    case drift::SegmentFieldKind::Line: // at the segment's first and last row
        json.beginArray();
        json.number(*v.number);
        json.number(v.atLast);
        json.endArray();
        return;
    }
}

// The segment's fields of the JSON summary in the list's order; the fields of
// a group (limits, offset) in an object of their own.
void writeSegment(JsonWriter& json, const drift::DriftSegment& s) {
    json.beginObject();
    const char* group = nullptr;
    for (const drift::SegmentField& field : drift::kSegmentFields) {
        if (field.jsonKey == nullptr)
            continue;
        if (group != nullptr &&
            (field.jsonGroup == nullptr || std::strcmp(group, field.jsonGroup) != 0)) {
            json.endObject();
            group = nullptr;
        }
        if (group == nullptr && field.jsonGroup != nullptr) {
            group = field.jsonGroup;
            json.key(group);
            json.beginObject();
        }
        json.key(field.jsonKey);
        writeValue(json, field, field.value(s));
    }
    if (group != nullptr)
        json.endObject();
    json.endObject();
}

// The files as objects {"path": ...}, as the document names files elsewhere.
void writeFiles(JsonWriter& json, const std::vector<std::string>& files) {
    json.beginArray();
    for (const std::string& file : files)
        json.rawValue("{" + pathMembers(file, "path") + "}");
    json.endArray();
}

// Each point a run rule (1 to 4) flags: when it was measured, its file, its
// segment (from 1) and the rules' numbers.
void writeFlaggedPoints(JsonWriter& json, const drift::DriftAnalysis& a) {
    json.beginArray();
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        if (a.runRules[i] == 0)
            continue;
        std::string point = "{\"datetime\":" + jsonQuoted(drift::isoDateTime(*a.rows[i].day)) +
                            "," + pathMembers(a.rows[i].file, "file") +
                            ",\"segment\":" + std::to_string(a.segmentOf[i] + 1) + ",\"rules\":[";
        for (int rule : drift::runRuleNumbers(a.runRules[i]))
            point += (point.back() == '[' ? "" : ",") + std::to_string(rule);
        json.rawValue(point + "]}");
    }
    json.endArray();
}

} // namespace

void writeDriftSummary(JsonWriter& json, const drift::DriftAnalysis& a) {
    json.beginObject();
    json.key("rows");
    json.number(static_cast<long long>(a.rowCount));
    json.key("unit"); // what a point of the segments and flagged_points stands for
    json.text(drift::unitName(a.unit));
    json.key("sessions");
    json.number(static_cast<long long>(a.sessionCount));
    json.key("zero_beam_rows");
    json.number(static_cast<long long>(a.zeroBeamRows));
    json.key("undated_rows");
    json.number(static_cast<long long>(a.undatedRows));
    // Only when rows were left out, so that a summary without is as it always was.
    if (a.duplicates.count > 0) {
        json.key("duplicate_rows");
        json.number(static_cast<long long>(a.duplicates.count));
        json.key("duplicate_files");
        writeFiles(json, a.duplicates.files);
    }
    json.key("given_breaks");
    writeGivenBreaks(json, a.givenBreaks);
    json.key("suggested_breaks");
    writeDates(json, a.suggestedBreaks);
    json.key("segments");
    json.beginArray();
    for (const drift::DriftSegment& s : a.segments)
        writeSegment(json, s);
    json.endArray();
    json.key("flagged_points");
    writeFlaggedPoints(json, a);
    json.endObject();
}

} // namespace varnex::cli
