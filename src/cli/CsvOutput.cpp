/*
 * Writes a search as CSV while it runs; header and rows walk the same column table, so names and
 * values stay in step.
 */
#include "cli/CsvOutput.h"

#include "cli/CsvWriter.h"
#include "cli/RowColumns.h"

namespace varnex::cli {

void CsvOutput::reportStarted(const std::string&, float) {
    fields_.clear();
    for (const RowColumn& column : kRowColumns)
        fields_.emplace_back(column.name);
    writeCsvRecord(out_, fields_);
}

void CsvOutput::rowReported(const SearchReportRow& row) {
    fields_.clear();
    for (const RowColumn& column : kRowColumns)
        fields_.push_back(column.cell(row).value);
    writeCsvRecord(out_, fields_);
}

} // namespace varnex::cli
