/*
 * Writes a finished SearchResult to a stream, as CSV records or as one JSON object. Both writers
 * walk the same column table, whose functions turn a row into small tagged cells, so a column
 * added there appears in both formats. CSV uses just the cell's text, while JSON also looks at its
 * kind to choose between a string, a bare number and null. The JSON writer adds the criteria, the
 * files and the report lines around the rows. Both flush the stream before returning.
 */
#include "CliSearchOutput.h"

#include "CliSearchNumbers.h"
#include "misc/Numbers.h"
#include "CsvWriter.h"
#include "JsonWriter.h"
#include "misc/Format.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace varnex::cli {

namespace {

// One value of a row: a text, a number written as its JSON number text, or nothing.
struct Cell {
    enum class Kind { Text, Number, Null } kind;
    std::string value;
};

Cell text(std::string value) {
    return {Cell::Kind::Text, std::move(value)};
}
// The empty value matters for CSV, which ignores the kind: a missing value becomes an empty field
// there and null in JSON.
Cell nothing() {
    return {Cell::Kind::Null, {}};
}
// The token must already be JSON number text, since writeCell hands it on as it stands.
Cell number(std::string token) {
    return {Cell::Kind::Number, std::move(token)};
}
// A value that is not finite (an overflowing correction) has no number text.
Cell number(float value) {
    return std::isfinite(value) ? number(ShortestNumberText(value)) : nothing();
}
Cell stored(double value) {
    return std::isfinite(value) ? number(storedNumberText(value)) : nothing();
}

// The accessor is a plain function pointer, so the lambdas in the table cannot capture; what they
// need must come from the row.
struct RowColumn {
    const char* name;
    Cell (*cell)(const SearchReportRow&);
};

// The order here is the column order of the CSV and the key order of the JSON rows, and the names
// are the header and the keys. The array size must follow the number of entries: with too large a
// size, the remaining entries would hold null pointers and the writers would call through them.
const std::array<RowColumn, 15> kRowColumns{{
    {"file", [](const SearchReportRow& r) { return text(r.file); }},
    {"datetime",
     [](const SearchReportRow& r) {
         return r.dateTime ? text(IsoDateTime(*r.dateTime)) : nothing();
     }},
    {"symbol", [](const SearchReportRow& r) { return text(r.symbol); }},
    {"xray", [](const SearchReportRow& r) { return text(r.xray); }},
    {"motor", [](const SearchReportRow& r) { return stored(r.motor); }},
    {"crystal", [](const SearchReportRow& r) { return text(r.crystal); }},
    {"kilovolts", [](const SearchReportRow& r) { return stored(r.kilovolts); }},
    {"standard", [](const SearchReportRow& r) { return stored(r.standard); }},
    {"oncount", [](const SearchReportRow& r) { return number(r.onCount); }},
    {"oncount_raw", [](const SearchReportRow& r) { return number(r.onCountRaw); }},
    {"deadtime",
     [](const SearchReportRow& r) { return r.deadtime ? number(*r.deadtime) : nothing(); }},
    {"beam", [](const SearchReportRow& r) { return number(r.beam); }},
    {"oncount_per_beam", [](const SearchReportRow& r) { return number(r.onCountPerBeam); }},
    {"onpeak", [](const SearchReportRow& r) { return number(r.onPeak); }},
    {"offset", [](const SearchReportRow& r) { return number(r.offset); }},
}};

void writeCell(JsonWriter& json, const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::Text:
        return json.text(cell.value);
    case Cell::Kind::Number:
        return json.numberText(cell.value);
    case Cell::Kind::Null:
        return json.null();
    }
}

void writeCriteria(JsonWriter& json, const SearchResult& result) {
    const SearchCriteria& c = result.criteria;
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
    json.boolean(result.useDeadtimeCorrection);
    json.endObject();
}

} // namespace

void writeSearchCsv(std::ostream& out, const SearchResult& result) {
    std::vector<std::string> fields;
    for (const RowColumn& column : kRowColumns)
        fields.push_back(column.name);
    writeCsvRecord(out, fields);
    for (const SearchReportRow& row : result.rows) {
        fields.clear();
        // A missing value still adds an empty field, so a record has the same 15 fields as the
        // header.
        for (const RowColumn& column : kRowColumns)
            fields.push_back(column.cell(row).value);
        writeCsvRecord(out, fields);
    }
    out.flush();
}

void writeSearchJson(std::ostream& out, const SearchResult& result) {
    JsonWriter json(out);
    json.beginObject();
    json.key("criteria");
    writeCriteria(json, result);
    json.key("theoretical_position");
    json.optionalNumber(result.theoreticalPosition);

    json.key("files");
    json.beginArray();
    for (const SearchFileResult& file : result.files) {
        json.beginObject();
        json.key("path");
        json.text(file.path);
        json.key("status");
        json.text(searchFileStatusName(file.status));
        // Other files carry no record_count key at all, so a reader can tell a database searched
        // with 0 records from one that was not searched.
        if (file.status == SearchFileStatus::Searched) {
            json.key("record_count");
            json.number(static_cast<long long>(file.recordCount));
        }
        json.endObject();
    }
    json.endArray();

    json.key("rows");
    json.beginArray();
    for (const SearchReportRow& row : result.rows) {
        json.beginObject();
        for (const RowColumn& column : kRowColumns) {
            json.key(column.name);
            writeCell(json, column.cell(row));
        }
        json.endObject();
    }
    json.endArray();

    // Taken from the same rows in the same order, so report_lines[i] belongs to rows[i].
    json.key("report_lines");
    json.beginArray();
    for (const SearchReportRow& row : result.rows)
        json.text(row.reportLine);
    json.endArray();
    json.endObject();
    out.flush();
}

} // namespace varnex::cli
